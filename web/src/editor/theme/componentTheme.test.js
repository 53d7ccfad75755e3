import { describe, expect, it } from 'vitest';
import { buildComponentTheme } from './componentTheme.js';

describe('buildComponentTheme', () => {
  it.each([
    [
      'dark',
      {
        default: '#303030',
        error: '#f44336',
        warning: '#ffa726',
        avatarIcons: 'inherit',
        outlined: 'rgba(211, 211, 211, 0.5)',
      },
    ],
    [
      'light',
      {
        default: '#fafafa',
        error: '#d32f2f',
        warning: '#be6a00',
        avatarIcons: 'rgba(0, 0, 0, 0.68)',
        outlined: 'rgba(0, 0, 0, 0.5)',
      },
    ],
  ])('%s palette and mode-dependent styles', (mode, expected) => {
    const theme = buildComponentTheme(mode);
    expect(theme.palette.mode).toBe(mode);
    expect(theme.palette.background.default).toBe(expected.default);
    expect(theme.palette.primary.main).toBe('#074c79');
    expect(theme.palette.error.main).toBe(expected.error);
    expect(theme.palette.warning.main).toBe(expected.warning);
    expect(theme.components.MuiListItemAvatar.styleOverrides.root['& .MuiSvgIcon-root'].color).toBe(
      expected.avatarIcons,
    );
    expect(theme.components.MuiButton.styleOverrides.outlined.borderColor).toBe(expected.outlined);
    expect(theme.spacing(1)).toBe('8px');
  });

  it('lightens the primary colour toward white for links', () => {
    const link = buildComponentTheme('light').components.MuiLink.styleOverrides.root;
    // #074c79 = (7, 76, 121); 30% of the way to white, fractions dropped.
    expect(link.color).toBe('rgb(81, 129, 161)');
    expect(link['&:visited'].color).toBe(link.color);
    expect(link['&:hover'].color).toBe('rgb(155, 183, 201)');
  });
});
