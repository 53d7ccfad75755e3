import { describe, expect, it } from 'vitest';
import { parse } from 'yaml';
import { definitionToWrappedYaml, definitionToYaml, parseYaml, YamlExpansionError } from './yamlText.js';

const LIMIT = 1000;
const words = (length) => 'w'.repeat(length);

describe('reading YAML text whose aliases repeat what their anchors hold', () => {
  it.each([
    ['a text aliased past the limit', `a: &t ${words(300)}\nb: *t\nc: *t\nd: *t\n`, true],
    ['a list aliased past the limit', `a: &l [${words(150)}, ${words(150)}]\nb: *l\nc: *l\nd: *l\n`, true],
    ['aliases of an alias past the limit', `a: &t ${words(300)}\nb: &l [*t, *t]\nc: *l\n`, true],
    ['the same text written out, within the limit', `a: ${words(300)}\nb: ${words(300)}\nc: ${words(300)}\n`, false],
    ['a few aliases within the limit', `a: &t ${words(100)}\nb: *t\nc: *t\n`, false],
  ])('%s', (_name, text, refused) => {
    if (refused) {
      expect(() => parseYaml(text, { maxSize: LIMIT })).toThrow(YamlExpansionError);
      expect(() => parseYaml(text, { maxSize: LIMIT })).toThrow(expect.objectContaining({ limit: LIMIT }));
    } else {
      expect(parseYaml(text, { maxSize: LIMIT })).toEqual(parse(text));
    }
  });

  it('reads a page an older save wrote with anchors for repeated parts', () => {
    const text =
      'title: Story\nblocks:\n  - type: bg-image\n    id: a\n    screen: &s\n      content: Over the sea\n' +
      '      position: tl\n  - type: bg-image\n    id: b\n    screen: *s\n';
    const page = parseYaml(text);
    expect(page.blocks[1].screen).toEqual({ content: 'Over the sea', position: 'tl' });
  });
});

describe('writing YAML text', () => {
  // A definition whose blocks share a part, as one read from a file with
  // aliases, or copied from the same defaults.
  const shared = { content: 'Over the sea', position: 'tl' };
  const definition = {
    title: 'Story',
    blocks: [
      { type: 'bg-image', id: 'a', screen: shared },
      { type: 'bg-image', id: 'b', screen: shared },
    ],
  };

  it.each([
    ['top-level', definitionToYaml, (read) => read],
    ['wrapped', definitionToWrappedYaml, (read) => read.page],
  ])('writes repeated parts out in full, in the %s form', (_name, write, pageOf) => {
    const text = write(definition);
    expect(text).not.toMatch(/[&*]\w/);
    expect(pageOf(parseYaml(text))).toEqual(definition);
  });
});
