import fs from 'node:fs/promises';

// An icon imported as '@mui/icons-material/<Name>?plain' is the icon set's
// own drawing of <Name> as a plain <svg> element, styled by the class
// `plain-icon` (toolbar.css), without the icon set's styled component. The
// toolbar draws a dozen icons on the editor's first screen: drawn plain, they
// run none of the styling engine.
const PLAIN_ICON = /^@mui\/icons-material\/(\w+)\?plain$/;
const PLAIN_ID = '\0plain-icon/';

export function plainIcons() {
  const files = new Map();
  return {
    name: 'folvaren-plain-icons',
    enforce: 'pre',
    async resolveId(source, importer) {
      const match = PLAIN_ICON.exec(source);
      if (!match) return null;
      const icon = await this.resolve(`@mui/icons-material/${match[1]}`, importer, { skipSelf: true });
      if (!icon) throw new Error(`No icon named ${match[1]} in the icon set`);
      files.set(match[1], icon.id);
      return `${PLAIN_ID}${match[1]}`;
    },
    async load(id) {
      if (!id.startsWith(PLAIN_ID)) return null;
      const name = id.slice(PLAIN_ID.length);
      if (!files.has(name)) throw new Error(`The plain icon ${name} was not resolved first`);
      return plainIconModule(name, await fs.readFile(files.get(name), 'utf8'));
    },
  };
}

// The module of one plain icon, from the source of the icon set's module:
// the shapes it hands its styled component (elements with string attributes).
export function plainIconModule(name, source) {
  const shapes = [...source.matchAll(/jsxs?\)?\("(\w+)",\s*\{([^}]*)\}/g)].map(([, tag, attributes]) => [
    tag,
    Object.fromEntries([...attributes.matchAll(/(\w+):\s*"([^"]*)"/g)].map(([, key, value]) => [key, value])),
  ]);
  if (shapes.length === 0) throw new Error(`No drawing found in the icon ${name}`);
  return `import { createElement } from 'react';
const SHAPES = ${JSON.stringify(shapes)};
export default function ${name}Icon(props) {
  return createElement(
    'svg',
    { className: 'plain-icon', viewBox: '0 0 24 24', focusable: 'false', 'aria-hidden': 'true', 'data-testid': '${name}Icon', ...props },
    ...SHAPES.map(([tag, attributes], key) => createElement(tag, { key, ...attributes })),
  );
}
`;
}
