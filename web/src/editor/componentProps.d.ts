// Props the editor gives library components beyond their published types,
// for the type check (tsconfig.json).
import '@mui/material/TextField';

declare module 'react' {
  // A test id on the input element inside a form control (inputProps).
  interface InputHTMLAttributes<T> {
    'data-testid'?: string;
  }
}

declare module '@mui/material/TextField' {
  // The dense text field of the editor's theme (theme/componentTheme.js).
  interface TextFieldPropsSizeOverrides {
    compact: true;
  }
}
