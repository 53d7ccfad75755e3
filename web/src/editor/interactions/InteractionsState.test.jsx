// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import PropTypes from 'prop-types';
import { render } from '../testing/render.jsx';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { InteractionsState, useInteraction } from './InteractionsState.jsx';
import { InteractionViewProvider, useInteractionView } from './InteractionViewProvider.jsx';
import { useFollowPageInteractions, useInteractionsPreviewSync } from './pageInteractions.js';
import { pageInteractions, pan } from './interactionFixtures.testutil.js';

// The page's maps are the ids its blocks carry in `map`.
const mapIdsOf = (definition) => (definition?.blocks ?? []).map((block) => block.map).filter(Boolean);

function Probe({ onValue, definition, sync }) {
  const interaction = useInteraction();
  const view = useInteractionView();
  useFollowPageInteractions(definition, mapIdsOf(definition));
  useInteractionsPreviewSync(sync);
  onValue({ interaction, view });
  return <span>{`${interaction.hasChanges}|${view.showInteractions}`}</span>;
}
Probe.propTypes = {
  onValue: PropTypes.func.isRequired,
  definition: PropTypes.object,
  sync: PropTypes.object.isRequired,
};

async function mount(definition, sync = {}) {
  let latest;
  const send = vi.fn();
  let props = { sendDataToPreview: send, modelReady: true, hasBlocks: true, restoredPage: false, ...sync };
  const tree = (def, p) => (
    <DebugProvider env="prod">
      <InteractionsState>
        <InteractionViewProvider>
          <Probe
            definition={def}
            sync={p}
            onValue={(value) => {
              latest = value;
            }}
          />
        </InteractionViewProvider>
      </InteractionsState>
    </DebugProvider>
  );
  const view = await render(tree(definition, props));
  return {
    view,
    send,
    model: () => latest.interaction,
    sidebar: () => latest.view,
    rerender: (def, more = {}) => {
      props = { ...props, ...more };
      return view.rerender(tree(def, props));
    },
  };
}

afterEach(() => vi.restoreAllMocks());

describe('accessors outside their providers', () => {
  it.each([
    [useInteraction, 'useInteraction must be used within an InteractionsState'],
    [useInteractionView, 'useInteractionView must be used within an InteractionViewProvider'],
  ])('%o throws %j', async (accessor, text) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    function Outside() {
      accessor();
      return null;
    }
    await expect(render(<Outside />)).rejects.toThrow(text);
  });
});

describe('InteractionsState', () => {
  it('follows the page, and a wizard Finish in one event builds on each step', async () => {
    const h = await mount({ title: 'Trip', ...pageInteractions() });
    expect(h.model().actions).toEqual(pageInteractions().actions);
    expect(h.view.container.textContent).toBe('false|false');

    await act(async () => {
      const m = h.model();
      m.setMapData('m1', 'b1');
      m.resetState();
      m.setTriggerType('Ridge', 'scroll');
      m.setTriggerElement('heading-ridge');
      m.setActiveAction('', []);
      const actionId = m.saveAction({ name: 'To the ridge', steps: [pan()] });
      m.setTriggerAction(actionId);
      m.saveTrigger({ ...m.getTriggerData(), action: actionId });
    });
    expect(h.model().actions['action-4']).toEqual({
      name: 'To the ridge',
      steps: [pan()],
      target: 'm1',
      concurrent: false,
    });
    expect(h.model().triggers['trigger-5']).toEqual({
      action: 'action-4',
      name: 'Ridge',
      once: false,
      origin: 'heading-ridge',
      type: 'scroll',
    });
    expect(h.view.container.textContent).toBe('true|false');
    await h.view.unmount();
  });

  it("keeps the working copy through other page changes, and starts again when the page's interactions change", async () => {
    const page = { title: 'Trip', ...pageInteractions() };
    const h = await mount(page);
    await act(async () => h.model().deleteAction('action-3'));
    await h.rerender({ ...page, title: 'Trip 2', triggers: { ...page.triggers } });
    expect(h.model().hasChanges).toBe(true);
    await h.rerender({ ...page, actions: {}, triggers: {} });
    expect(h.model().hasChanges).toBe(false);
    expect(h.model().actions).toEqual({});
    await h.view.unmount();
  });

  it("drops the author's actions for a map that leaves the page, also while the page's interactions stay", async () => {
    const page = { title: 'Trip', blocks: [{ map: 'm1' }, { map: 'm2' }, { map: 'm3' }], ...pageInteractions() };
    const h = await mount(page);
    const made = (m, webmapId, name) => {
      m.setMapData(webmapId, `b-${webmapId}`);
      m.resetState();
      const id = m.saveAction({ name, steps: [pan()] });
      m.saveTrigger({ action: id, name, once: false, origin: 'heading-hill', type: 'scroll' });
    };
    await act(async () => {
      const m = h.model();
      m.enterInteractionsMode();
      made(m, 'm3', 'To the lake');
      made(m, 'm1', 'To the ridge');
    });
    await h.rerender({ ...page, blocks: [{ map: 'm1' }, { map: 'm2' }] });
    const names = (records) => Object.values(records).map((record) => record.name);
    expect(names(h.model().actions)).toEqual(['Fly to hill', 'Zoom out', 'Other map', 'To the ridge']);
    expect(names(h.model().triggers)).toEqual(['Hill', 'Valley', 'River', 'Link', 'To the ridge']);
    await h.view.unmount();
  });

  it('sends the interactions to the preview when they change, and once more for a restored page', async () => {
    const page = pageInteractions();
    const h = await mount(page, { modelReady: false });
    expect(h.send).not.toHaveBeenCalled();
    await h.rerender(page, { modelReady: true });
    expect(h.send.mock.calls).toEqual([[page, 'set_interactions', true]]);
    await h.rerender(page);
    expect(h.send).toHaveBeenCalledTimes(1);
    await act(async () => h.model().deleteTrigger('trigger-3'));
    expect(h.send).toHaveBeenCalledTimes(2);
    await h.rerender(page, { restoredPage: true });
    await h.rerender(page, { restoredPage: true });
    expect(h.send).toHaveBeenCalledTimes(3);
    await h.view.unmount();
  });
});

describe('InteractionViewProvider', () => {
  it('moves between the views and highlights the triggers of an element', async () => {
    const h = await mount(pageInteractions());
    const seen = () => [
      h.sidebar().view,
      h.sidebar().highlighted,
      h.sidebar().showInteractions,
      h.sidebar().inBlockForm(),
      h.sidebar().inListView(),
      h.sidebar().inWizard(),
    ];
    expect(seen()).toEqual(['block_form', [], false, true, false, false]);
    await act(async () => {
      h.sidebar().enterInteractions();
      h.sidebar().highlightByElement('heading-valley', pageInteractions());
    });
    expect(seen()).toEqual(['list', ['trigger-2'], true, false, true, false]);
    await act(async () => h.sidebar().gotoWizard());
    expect(seen()).toEqual(['wizard', ['trigger-2'], true, false, false, true]);
    await act(async () => h.sidebar().gotoList());
    await act(async () => h.sidebar().clearHighlight());
    expect(seen()).toEqual(['list', [], true, false, true, false]);
    await act(async () => {
      h.sidebar().highlightByElement('heading-hill', pageInteractions());
      h.sidebar().exitInteractions();
    });
    expect(seen()).toEqual(['block_form', [], false, true, false, false]);
    await h.view.unmount();
  });
});
