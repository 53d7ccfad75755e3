import { createContext } from 'react';
import { createAccessor } from '../context/accessors.js';

// The interface theme that EditorThemeProvider holds: `{appTheme, userTheme,
// setTheme}`, the applied mode ("light" or "dark"), the user's choice (with
// "system") and the setter that stores a choice.
export const UIThemeContext = createContext(undefined);

// The interface theme of the EditorThemeProvider above the caller.
export const useUITheme = createAccessor(UIThemeContext, 'useUITheme');
