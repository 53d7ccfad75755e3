// Template helpers registered with the private Handlebars instance.

// JSON text that is safe inside a script element: "<", ">", "&", U+2028 and
// U+2029 become \u escapes, which read back as the same value, so a name such
// as "</script>" or "<!--" cannot end or comment out the script.
export function jsonForScript(value) {
  return JSON.stringify(value === undefined ? null : value).replace(
    /[<>&\u2028\u2029]/g,
    (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`,
  );
}

// Class names from named arguments: name (with "_" as "-") when the value is
// exactly true, the value itself for any other truthy value; in the order of
// `entries`.
export function classNames(entries) {
  const classes = [];
  for (const [name, value] of entries) {
    if (value === true) classes.push(name.replace(/_/g, '-'));
    else if (value) classes.push(String(value));
  }
  return classes;
}

const isCentredTitle = (type) => type === 'centred_title' || type === 'centred_title_screen';

// The class list of an overlay box of an image or video block.
export function overlayClasses(data) {
  let classes = 'scroll-element';
  if (data.direction) classes += ` ${data.direction}`;
  const type = data.overlay_type ?? '';
  const centred = isCentredTitle(type);
  if (centred) classes += ' centred-title';
  if (String(type).includes('screen')) classes += ' screen';
  if (!centred) {
    if (data.right) classes += ' right';
    if (data.bottom_left) classes += ' bottom-left';
    if (data.bottom_right) classes += ' bottom-right';
  }
  if (data.controls && (data.bottom_left || data.bottom_right)) classes += ' video-controls-offset';
  if (data.scroll_to_show) classes += ' scroll-to-show fade-in';
  return classes;
}

export function registerHelpers(handlebars) {
  handlebars.registerHelper('json', (value) => jsonForScript(value));
  handlebars.registerHelper('cssClasses', (options) => {
    // Handlebars 4.7 builds the hash object from the last argument to the
    // first; reversing its entries gives the order written in the template.
    const classes = classNames(Object.entries(options.hash ?? {}).reverse());
    if (classes.length === 0) return '';
    return new handlebars.SafeString(` class="${handlebars.escapeExpression(classes.join(' '))}"`);
  });
  handlebars.registerHelper('overlayStyles', (data) => overlayClasses(data ?? {}));
}
