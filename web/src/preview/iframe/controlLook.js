// How the preview's controls are drawn. Each control is an element of the
// preview's own (the host) holding a closed shadow root, whose face is drawn
// by the style below, which no rule of the page reaches. The host's box is
// placed by its style attribute, every declaration important: a declaration
// of the element's own style attribute wins over any rule of the page's
// style sheets, important ones too, and `all: initial` first leaves nothing
// of the page's rules or of what the host would inherit. (Direction and
// bidi are not part of `all`; they are set too.)
const important = (declarations) =>
  Object.entries(declarations)
    .map(([name, value]) => `${name}: ${value} !important;`)
    .join(' ');

const FRESH = { all: 'initial', direction: 'ltr', 'unicode-bidi': 'isolate' };

// A block's button: Delete and Edit in its top right corner, Move Up and Move
// Down in its top left (clear of a map's own controls there: `mapClear`).
// Shown while the pointer is over the block.
const BUTTON_PLACES = {
  'btn-delete': { right: '29px', 'z-index': '1123' },
  'btn-edit': { right: '2px', 'z-index': '1123' },
  'btn-move-up': { left: '1px', 'z-index': '1124' },
  'btn-move-down': { left: '28px', 'z-index': '1124' },
};
const MAP_CLEARANCE_PX = 43;

export const BUTTON_SIZE = { width: 24, height: 23 };

export function buttonHostStyle(name, { shown, mapClear }) {
  const place = { ...BUTTON_PLACES[name] };
  if (mapClear && place.left) place.left = `${parseInt(place.left, 10) + MAP_CLEARANCE_PX}px`;
  return important({
    ...FRESH,
    display: shown ? 'block' : 'none',
    position: 'absolute',
    top: '2px',
    ...place,
    width: `${BUTTON_SIZE.width}px`,
    height: `${BUTTON_SIZE.height}px`,
  });
}

// A trigger indicator: beside the text of the element that starts triggers
// (`small` after a link), or in the top right corner of a paragraph or quote
// (`corner`). Its font is the element's.
export function indicatorHostStyle({ small, corner }) {
  return important({
    ...FRESH,
    display: 'inline-flex',
    'font-family': 'inherit',
    'font-size': '14px',
    'line-height': '15px',
    'margin-left': small ? '2px' : '5px',
    'margin-bottom': small ? '2px' : '0',
    position: corner ? 'absolute' : 'relative',
    top: corner ? '0' : '-0.2em',
    ...(corner ? { right: '0' } : {}),
    'vertical-align': 'baseline',
    'z-index': '1000',
  });
}

// The face's size as drawn: the indicator's ring, when it repeats, is outside
// its size.
export function indicatorSize({ small, repeats }) {
  const side = (small ? 13 : 15) + (repeats ? 2 : 0);
  return { width: side, height: side };
}

const icon = (viewBox, path) =>
  `url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='${viewBox}'%3E%3Cpath fill='white' d='${path}'/%3E%3C/svg%3E")`;

// The faces, inside every control's shadow root. Whatever the page's rules
// generate before or after a host is not drawn.
export const CONTROL_FACES = `
:host::before, :host::after { content: none !important; display: none !important; }
.button {
  background-color: #2890ff; background-position: center; background-repeat: no-repeat; background-size: contain;
  border-radius: 2px; cursor: pointer; display: block; height: 100%; transition: all 0.15s ease-in-out; width: 100%;
}
.button.clicked { filter: brightness(136%); transform: scale(0.9); }
.button.disabled { background-color: #b7b7b7; }
.button.disabled.clicked { filter: none; transform: none; }
.button.highlight { filter: brightness(118%); }
.button.disabled.highlight { filter: brightness(110%); }
.btn-delete { background-image: ${icon('-2 -2 28 28', 'M5 5h14v2H5zM9.5 2.5h5v2h-5zM6.5 8h11l-1 13h-9z')}; }
.btn-edit { background-image: ${icon('-2 -2 28 28', 'M3.5 17.3V20.5h3.2L16.8 10.4l-3.2-3.2zM15 5.8l3.2 3.2 1.8-1.8a1 1 0 0 0 0-1.4l-1.8-1.8a1 1 0 0 0-1.4 0z')}; }
.btn-move-down { background-image: ${icon('1 1 22 22', 'M5 8h14l-7 9z')}; }
.btn-move-up { background-image: ${icon('1 1 22 22', 'M5 16h14l-7-9z')}; }
.indicator {
  background-color: #3496ff26; border-radius: 50%; color: #2c87d1; cursor: pointer; display: block;
  font-family: inherit; font-size: 14px; font-weight: 700; height: 15px; line-height: 15px; opacity: 0.6;
  text-align: center; transition: background-color 0.2s ease; width: 15px;
}
.indicator.small { height: 13px; width: 13px; }
.indicator.repeats { background-color: #4c91af26; border: 1px solid rgba(48, 102, 172, 1); color: #009737; }
.indicator:hover { background-color: #007bff1a; opacity: 1; }
`;
