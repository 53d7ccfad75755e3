// @vitest-environment jsdom
import { act } from 'react';
import PropTypes from 'prop-types';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '../testing/render.jsx';
import { t } from '../i18n/translate.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { InteractionsState, useInteraction } from '../interactions/InteractionsState.jsx';
import { MapInteractionsButton } from './MapInteractionsButton.jsx';

vi.setConfig({ testTimeout: 30000 });

function Probe({ into }) {
  into.current = useInteraction();
  return null;
}
Probe.propTypes = { into: PropTypes.object };

let view;
afterEach(async () => {
  await view?.unmount();
  view = null;
});

async function mount(enabled = true, { mapId = 'm1', blockId = 'b1' } = {}) {
  const interaction = { current: null };
  const onEnter = vi.fn();
  view = await render(
    <DebugProvider env="prod">
      <InteractionsState>
        <Probe into={interaction} />
        <MapInteractionsButton t={t} enabled={enabled} onEnter={onEnter} mapId={mapId} blockId={blockId} />
      </InteractionsState>
    </DebugProvider>,
  );
  const button = () => view.container.querySelector('button');
  return { interaction, onEnter, button };
}

const actions = { a1: { name: 'Pan', target: 'm1', steps: [] }, a2: { name: 'Zoom', target: 'm2', steps: [] } };
const triggers = { t1: { type: 'scroll', action: 'a1', origin: 'heading-1' } };
const otherMaps = { t2: { type: 'scroll', action: 'a2', origin: 'heading-2' } };

describe('interactions button of the map forms', () => {
  it('is disabled until the block holds a map, and opens the editor once it does', async () => {
    const off = await mount(false);
    expect(off.button().disabled).toBe(true);
    await view.unmount();
    const on = await mount(true);
    await act(async () => on.button().click());
    expect(on.onEnter).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['no triggers', {}, ['t1'], false],
    ['triggers, none missing', triggers, [], false],
    ['triggers with missing elements', triggers, ['t1'], true],
    ["only another map's trigger missing", { ...triggers, ...otherMaps }, ['t2'], false],
  ])('with %s', async (_name, pageTriggers, missing, warns) => {
    const { interaction, button } = await mount();
    await act(async () => {
      // The interactions editor was last opened for another map.
      interaction.current.setMapData('m2', 'b2');
      interaction.current.setInteractions(actions, pageTriggers);
      interaction.current.setTriggersMissing(missing);
    });
    expect(button().className.includes('MuiButton-containedWarning')).toBe(warns);
    expect(Boolean(button().querySelector('[data-testid="WarningAmberIcon"]'))).toBe(warns);
  });
});
