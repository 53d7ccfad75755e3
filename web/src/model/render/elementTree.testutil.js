// Test helpers: markup parsed into plain element trees, so tests compare
// structure (names, attributes, class order, text) and not raw strings.
import { JSDOM } from 'jsdom';
import { assembleTemplates } from '../../../../templates/assemble.mjs';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { createRenderer } from './index.js';

const { document } = new JSDOM('').window;

function nodeTree(node) {
  if (node.nodeType === 3) {
    const text = node.textContent.replace(/\s+/g, ' ').trim();
    return text === '' ? null : text;
  }
  if (node.nodeType !== 1) return null;
  const attrs = {};
  for (const { name, value } of node.attributes) attrs[name] = value;
  const children = [...node.childNodes].map(nodeTree).filter((child) => child !== null);
  return { tag: node.localName, attrs, children };
}

// The element trees of an HTML fragment.
export function fragmentTree(html) {
  const template = document.createElement('template');
  template.innerHTML = html;
  return [...template.content.childNodes].map(nodeTree).filter((child) => child !== null);
}

// The tree of a complete document, from its html element down.
export function documentTree(html) {
  const dom = new JSDOM(html);
  return nodeTree(dom.window.document.documentElement);
}

// el('p', {class: 'x'}, 'text', el(...)): an expected element.
export function el(tag, attrs = {}, ...children) {
  return { tag, attrs, children };
}

// A renderer with the built-in templates compiled, for a given definition.
export function rendererFor(definition = {}, options = {}) {
  let current = definition;
  const renderer = createRenderer({ typeRegistry: blockTypeRegistry, getDefinition: () => current, ...options });
  renderer.templates.compileTemplates(assembleTemplates());
  renderer.setDefinition = (def) => {
    current = def;
  };
  return renderer;
}
