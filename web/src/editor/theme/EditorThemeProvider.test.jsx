// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { useTheme } from '@mui/material/styles';
import { render } from '../testing/render.jsx';
import { memoryStorage } from '../testing/fixtures.js';
import { createStorage } from '../state/storage.js';
import { EditorThemeProvider } from './EditorThemeProvider.jsx';
import { THEME_KEY } from './themeChoice.js';
import { useUITheme } from './useUITheme.js';
import { fakeColourScheme } from './fakeMedia.js';

let seen;
function Probe() {
  const { appTheme, setTheme, userTheme } = useUITheme();
  const componentTheme = useTheme();
  seen = { appTheme, setTheme, userTheme, background: componentTheme.palette.background.default };
  return null;
}

let view;
async function mount({ stored, systemDark }) {
  const raw = memoryStorage(stored === undefined ? {} : { [THEME_KEY]: stored });
  const scheme = fakeColourScheme(systemDark);
  view = await render(
    <EditorThemeProvider environment={{ storage: createStorage(raw), matchMedia: scheme.matchMedia }}>
      <Probe />
    </EditorThemeProvider>,
  );
  return { raw, scheme };
}

afterEach(async () => {
  await view?.unmount();
  view = undefined;
});

describe('EditorThemeProvider', () => {
  it('follows the system with nothing stored and restyles the editor at once', async () => {
    const { scheme } = await mount({ systemDark: true });
    expect(seen).toMatchObject({ appTheme: 'dark', userTheme: 'system', background: '#303030' });
    await act(async () => scheme.set(false));
    expect(seen).toMatchObject({ appTheme: 'light', background: '#fafafa' });
  });

  it('gives the components below its setter, which stores the choice and stops following the system', async () => {
    const { raw, scheme } = await mount({ systemDark: false });
    await act(async () => seen.setTheme('Dark'));
    expect(raw.getItem(THEME_KEY)).toBe('dark');
    expect(seen).toMatchObject({ appTheme: 'dark', userTheme: 'dark', background: '#303030' });
    await act(async () => scheme.set(false));
    expect(seen.appTheme).toBe('dark');
    await act(async () => seen.setTheme('system'));
    expect(seen).toMatchObject({ appTheme: 'light', userTheme: 'system' });
  });
});
