import { describe, expect, it } from 'vitest';
import { renderToStaticMarkup } from 'react-dom/server';
import AddBox from '@mui/icons-material/AddBox';
import AddBoxPlain from '@mui/icons-material/AddBox?plain';
import ArrowDropDown from '@mui/icons-material/ArrowDropDown';
import ArrowDropDownPlain from '@mui/icons-material/ArrowDropDown?plain';
import Settings from '@mui/icons-material/Settings';
import SettingsPlain from '@mui/icons-material/Settings?plain';
import { plainIconModule } from '../../../build/plainIcons.js';

const shapesOf = (markup) => [...markup.matchAll(/<(path|circle)\b[^>]*>/g)].map(([shape]) => shape);

describe('plain icons', () => {
  it.each([
    ['AddBox', AddBox, AddBoxPlain],
    ['ArrowDropDown', ArrowDropDown, ArrowDropDownPlain],
    ['Settings', Settings, SettingsPlain],
  ])('draw %s as the icon set does, in a plain svg', (name, Icon, Plain) => {
    const plain = renderToStaticMarkup(<Plain />);
    expect(shapesOf(plain)).toEqual(shapesOf(renderToStaticMarkup(<Icon />)));
    expect(plain).toMatch(new RegExp(`^<svg class="plain-icon" viewBox="0 0 24 24"[^>]*data-testid="${name}Icon"`));
  });

  it('keep every shape of an icon drawn with several, and refuse one with none', () => {
    const source = `export default createSvgIcon([/*#__PURE__*/_jsx("path", {
  d: "M1 1h2v2H1z",
  opacity: ".3"
}, "0"), /*#__PURE__*/_jsx("circle", {
  cx: "12",
  cy: "12",
  r: "4"
}, "1")], 'Target');`;
    const module = plainIconModule('Target', source);
    expect(module).toContain('[["path",{"d":"M1 1h2v2H1z","opacity":".3"}],["circle",{"cx":"12","cy":"12","r":"4"}]]');
    expect(() => plainIconModule('Empty', 'export default createSvgIcon(null);')).toThrow('No drawing found');
  });
});
