import { alpha, createTheme, lighten } from '@mui/material/styles';
import { PALETTES, SPACING_UNIT } from './palettes.js';

// The component theme of the editor for an applied mode ("dark" or "light").
export function buildComponentTheme(mode) {
  const palette = PALETTES[mode] ?? PALETTES.light;
  const text = palette.text;
  const link = (amount) => lighten(palette.primary, amount);
  return createTheme({
    spacing: SPACING_UNIT,
    palette: {
      mode: mode === 'dark' ? 'dark' : 'light',
      background: { default: palette.background },
      primary: { main: palette.primary },
      error: { main: palette.error },
      warning: { main: palette.warning },
    },
    components: {
      MuiButton: {
        styleOverrides: {
          contained: { color: '#eee', '&:hover': { color: 'white' } },
          outlined: {
            borderColor: alpha(text, 0.5),
            color: text,
            '&:hover': { borderColor: text, backgroundColor: alpha(text, 0.08) },
          },
        },
      },
      MuiDialog: { styleOverrides: { paper: { borderRadius: 8 } } },
      MuiDialogActions: {
        styleOverrides: {
          root: {
            paddingBottom: 12,
            paddingRight: 12,
            '& .MuiButton-outlined': {
              color: alpha(text, 0.87),
              borderColor: alpha(text, 0.3),
              '&:hover': { color: text, borderColor: alpha(text, 0.75) },
            },
          },
        },
      },
      MuiDialogContent: { styleOverrides: { root: { paddingBottom: 8 } } },
      MuiDialogTitle: { styleOverrides: { root: { paddingBottom: 8 } } },
      MuiLink: {
        styleOverrides: {
          root: {
            color: link(0.3),
            '&:hover': { color: link(0.6) },
            '&:active': { color: link(0.8) },
            '&:visited': { color: link(0.3) },
          },
        },
      },
      MuiListItemAvatar: {
        styleOverrides: {
          root: { '& .MuiSvgIcon-root': { color: mode === 'dark' ? 'inherit' : 'rgba(0, 0, 0, 0.68)' } },
        },
      },
      MuiSelect: { styleOverrides: { select: { padding: 12 } } },
      MuiTextField: {
        variants: [
          {
            props: { size: 'compact' },
            style: {
              '& .MuiOutlinedInput-root': { padding: '10px 12px', height: '38px' },
              '& .MuiOutlinedInput-input': { padding: 0, fontSize: '1rem' },
              '& .MuiInputLabel-root': { transform: 'translate(14px, 8px) scale(1)' },
              '& .MuiInputLabel-root.Mui-focused, & .MuiInputLabel-shrink': {
                transform: 'translate(14px, -9px) scale(0.75)',
              },
            },
          },
        ],
      },
    },
  });
}
