// @vitest-environment jsdom
import { act, useState } from 'react';
import PropTypes from 'prop-types';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '../testing/render.jsx';
import { t } from '../i18n/translate.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { MapStateProvider, useMapState } from './MapStateProvider.jsx';
import { mapStateMessageHandlers } from './mapStateMessages.js';
import { PreviewProvider } from '../preview/PreviewContext.jsx';
import { CoordinatesRow } from './CoordinatesRow.jsx';

vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

// The row as a pan form uses it: the fields hold texts, a pick writes them.
function PanRow({ mapId, start, onPick, expose }) {
  const mapState = useMapState();
  const [values, setValues] = useState(start);
  expose(mapState);
  return (
    <CoordinatesRow
      t={t}
      x={values.x}
      y={values.y}
      mapId={mapId}
      pick={mapId ? { command: 'pick_map_location', data: { id: mapId, pan: true } } : null}
      onChange={(name, text) => setValues((v) => ({ ...v, [name]: text }))}
      onPick={onPick}
      onPicked={(texts) => setValues(texts)}
    />
  );
}
PanRow.propTypes = { mapId: PropTypes.string, start: PropTypes.object, onPick: PropTypes.func, expose: PropTypes.func };

const NO_MAP = Symbol('no map');

// Waits (the tooltip's fades take their time) until `done()` holds, or
// gives up after a limit only a hung test reaches.
async function until(done) {
  for (let round = 0; round < 200 && !done(); round++) {
    await act(async () => new Promise((resolve) => setTimeout(resolve, 20)));
  }
}

let rendered;
afterEach(async () => {
  await rendered?.unmount();
  rendered = null;
});

async function mount(props) {
  let mapState;
  const sent = [];
  const send = (data, command) => sent.push({ command, ...data });
  const tree = (rowKey) => (
    <DebugProvider env="prod">
      <MapStateProvider>
        <PreviewProvider value={send}>
          <PanRow
            key={rowKey}
            start={{ x: '1.00', y: '2.00' }}
            onPick={() => {}}
            expose={(value) => {
              mapState = value;
            }}
            {...props}
          />
        </PreviewProvider>
      </MapStateProvider>
    </DebugProvider>
  );
  rendered = await render(tree('first'));
  const q = (selector) => rendered.container.querySelector(selector);
  // The preview's answer to the last pick the row asked for.
  const lastRequest = () => sent.filter((m) => m.command === 'pick_map_location').at(-1)?.requestId;
  const answer = (payload, { id = props.mapId, requestId = lastRequest() } = {}) => {
    const asked = { command: 'pick_map_location', ...(requestId === null ? {} : { requestId }) };
    return act(async () =>
      mapStateMessageHandlers(mapState, { eventTarget: null }).pick_map_location(
        payload === NO_MAP ? { ...asked, id, noMap: true } : { ...asked, id, payload },
      ),
    );
  };
  return {
    q,
    answer,
    sent,
    press: () => act(async () => rendered.container.querySelector('[data-testid="pick-location"]').click()),
    type: (name, text) => {
      const input = q(`input[name="${name}"]`);
      return act(async () => {
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, text);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
    },
    showAgain: () => rendered.rerender(tree('second')),
    fields: () => [q('input[name="x"]').value, q('input[name="y"]').value],
    button: () => q('[data-testid="pick-location"]'),
  };
}

describe('coordinates row', () => {
  it('disables Pick Location while no map element id is known', async () => {
    const row = await mount({ mapId: '' });
    expect(row.button().disabled).toBe(true);
    expect(row.button().getAttribute('aria-label')).toBe('Pick Location');
  });

  it.each([
    ['a pick in the north-east', [123.456, 789.1], ['123.46', '789.10']],
    ['a pick west of Greenwich and south of the equator', [-8238310.244, -4970241.3], ['-8238310.24', '-4970241.30']],
    ['a pick whose coordinates add up to 0', [-5, 5], ['-5.00', '5.00']],
    ['picked coordinates as decimal texts', ['10', '20.5'], ['10.00', '20.50']],
    ["a pick at the map's origin", [0, 0], ['0.00', '0.00']],
  ])('writes %s into the fields', async (_name, payload, shown) => {
    const onPick = vi.fn();
    const row = await mount({ mapId: 'm1', onPick });
    await row.press();
    expect(onPick).toHaveBeenCalledTimes(1);
    expect(row.sent).toEqual([{ command: 'pick_map_location', id: 'm1', pan: true, requestId: expect.any(String) }]);
    expect(row.button().dataset.active).toBe('true');
    await row.answer(payload);
    expect(row.fields()).toEqual(shown);
    expect(row.button().dataset.active).toBe('false');
  });

  it('takes the preview\'s "no map" answer as no pick', async () => {
    const row = await mount({ mapId: 'm1' });
    await row.press();
    await row.answer(NO_MAP);
    expect(row.fields()).toEqual(['1.00', '2.00']);
    expect(row.button().dataset.active).toBe('false');
  });

  it('closes its tooltip and lets go of the focus once the pick is made', async () => {
    const row = await mount({ mapId: 'm1' });
    const tooltip = () => document.querySelector('[role="tooltip"]');
    await act(async () => {
      row.button().focus();
      row.button().parentElement.dispatchEvent(new MouseEvent('mouseover', { bubbles: true }));
    });
    await row.press();
    await until(() => tooltip());
    expect(tooltip().textContent).toBe('Pick Location');
    await row.answer([5, 6]);
    expect(document.activeElement).not.toBe(row.button());
    await until(() => !tooltip());
    expect(tooltip()).toBeNull();
  });

  it('takes a second pick at the same place after the author typed over the first', async () => {
    const row = await mount({ mapId: 'm1' });
    await row.press();
    await row.answer([-3, -4]);
    await row.type('x', '99');
    expect(row.fields()).toEqual(['99', '-4.00']);
    await row.press();
    await row.answer([-3, -4]);
    expect(row.fields()).toEqual(['-3.00', '-4.00']);
  });

  it.each([
    ['without its request id', { requestId: null }],
    ['for another map', { id: 'm2' }],
  ])('takes no answer %s', async (_name, answered) => {
    const row = await mount({ mapId: 'm1' });
    await row.press();
    await row.answer([5, 6], answered);
    expect(row.fields()).toEqual(['1.00', '2.00']);
    expect(row.button().dataset.active).toBe('true');
  });

  it('stands its pick down when the author types instead, or the row goes; a late answer lands nowhere', async () => {
    const row = await mount({ mapId: 'm1' });
    // Nothing asked, nothing taken.
    await row.answer([5, 6], { requestId: 'made-up' });
    expect(row.fields()).toEqual(['1.00', '2.00']);

    await row.press();
    const typedOver = row.sent.at(-1).requestId;
    await row.type('y', '7');
    expect(row.sent.at(-1)).toEqual({ command: 'cancel_map_request', id: 'm1', requestId: typedOver });
    expect(row.button().dataset.active).toBe('false');
    await row.answer([5, 6], { requestId: typedOver });
    expect(row.fields()).toEqual(['1.00', '7']);

    await row.press();
    const gone = row.sent.at(-1).requestId;
    await row.showAgain();
    expect(row.sent.at(-1)).toEqual({ command: 'cancel_map_request', id: 'm1', requestId: gone });
    await row.answer([5, 6], { requestId: gone });
    expect(row.fields()).toEqual(['1.00', '2.00']);
  });
});
