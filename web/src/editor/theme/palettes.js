// The editor's two palettes and the style constants the toolbar, forms and
// dialogs share.
export const PALETTES = Object.freeze({
  dark: Object.freeze({
    background: '#303030',
    error: '#f44336',
    primary: '#074c79',
    text: '#d3d3d3',
    warning: '#ffa726',
  }),
  light: Object.freeze({
    background: '#fafafa',
    error: '#d32f2f',
    primary: '#074c79',
    text: '#000000',
    warning: '#be6a00',
  }),
});

export const BUTTON_ICON_COLOUR = '#eee';
export const SPACING_UNIT = 8;

const units = (count) => `${count * SPACING_UNIT}px`;

// A compact select: put on its FormControl; its menu takes compactMenuProps.
export const compactSelectSx = Object.freeze({
  '& .MuiSelect-select': { fontSize: '0.875rem', paddingTop: units(0.8), paddingBottom: units(0.8) },
  '& .MuiOutlinedInput-root': { minHeight: 'auto' },
  '& .MuiInputLabel-root': { top: `-${units(0.4)}` },
  '& .MuiInputLabel-shrink': { top: 0 },
});

export const compactMenuProps = Object.freeze({
  slotProps: {
    paper: {
      sx: {
        '& .MuiMenuItem-root': {
          fontSize: '0.875rem',
          minHeight: 'auto',
          paddingTop: units(0.6),
          paddingBottom: units(0.6),
        },
      },
    },
  },
});
