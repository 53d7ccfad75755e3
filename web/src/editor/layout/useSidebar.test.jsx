// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { act } from 'react';
import PropTypes from 'prop-types';
import { render } from '../testing/render.jsx';
import { useSidebar } from './useSidebar.js';

let view;
afterEach(async () => {
  await view?.unmount();
  view = undefined;
});

function Host({ expose }) {
  const sidebar = useSidebar();
  Object.assign(expose, sidebar);
  return <div id="drawn" data-open={sidebar.sidebarOpen ? 'true' : 'false'} />;
}
Host.propTypes = { expose: PropTypes.object.isRequired };

describe('sidebar state', () => {
  it('starts closed and runs the function given to open or close once the change is drawn', async () => {
    const expose = {};
    view = await render(<Host expose={expose} />);
    expect(expose.sidebarOpen).toBe(false);
    const seen = [];
    const drawn = () => seen.push(document.getElementById('drawn').dataset.open);
    await act(async () => expose.openSidebar(drawn));
    await act(async () => expose.closeSidebar(drawn));
    await act(async () => expose.openSidebar());
    expect(seen).toEqual(['true', 'false']);
    expect(expose.sidebarOpen).toBe(true);
  });
});
