// @vitest-environment jsdom
// Interactions typed in the code editor are the page's: the editor's page,
// the model and the preview hold them, the interactions editor lists them,
// and one whose map the typed page no longer has leaves.
import { act } from 'react';
import PropTypes from 'prop-types';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { realModelAnswers } from '../testing/modelAnswers.js';
import { configDocument } from '../testing/fixtures.js';
import { definitionToWrappedYaml } from '../../model/pagedef/yamlText.js';
import {
  SERIES_27700,
  click,
  indicator,
  listedIds,
  previewInteractions,
  q,
  savedPage,
  sidebarOpen,
} from './interactionsEditor.testutil.jsx';
import { MAP_A, harbour, lighthouse, openStory, storyPage, until } from './storyPage.testutil.jsx';

// The source editor stands in as a text the test types whole.
const typed = { current: null };
vi.mock('../code/CodeEditor.jsx', () => {
  function FakeCodeEditor({ onChange }) {
    typed.current = onChange;
    return <pre id="fake-code-editor" />;
  }
  FakeCodeEditor.propTypes = { onChange: PropTypes.func };
  return { default: FakeCodeEditor };
});

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 90000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });
const interactionsOf = (def) => ({ actions: def?.actions ?? {}, triggers: def?.triggers ?? {} });
const config = {
  ...configDocument(),
  crs: [{ code: 27700, resolutions: SERIES_27700 }],
  featureFlags: { codeEditor: { dev: true, prod: true } },
};

async function startTyping() {
  const model = realModelAnswers();
  const started = await openStory(start, storyPage(), { answer: model, overrides: { load_config: () => config } });
  await click(document.querySelector('#toolbar button[aria-label="Code Editor"]'));
  await until(() => typed.current !== null);
  return { ...started, model };
}

// Types the page into the code editor and waits for the model's answer.
async function typePage(model, page) {
  const answered = () => model.received.filter((message) => message.type === 'code_change').length;
  const before = answered();
  await act(async () => typed.current(definitionToWrappedYaml(page)));
  await until(() => answered() > before);
}

describe('interactions typed in the code editor', () => {
  it("stay in the editor's page, the model and the preview, and the interactions editor lists them", async () => {
    const { editor, sent, model } = await startTyping();
    const page = storyPage();
    const retyped = {
      ...page,
      triggers: { ...page.triggers, 'trigger-2': { ...page.triggers['trigger-2'], name: 'Beacon' } },
    };
    await typePage(model, retyped);
    await until(() => savedPage().triggers['trigger-2'].name === 'Beacon');
    expect(interactionsOf(savedPage())).toEqual(interactionsOf(retyped));
    expect(interactionsOf(model.received.at(-1).response.def)).toEqual(interactionsOf(retyped));
    await until(() => sent('set_interactions').length > 0);
    expect(previewInteractions(sent('set_interactions').map((m) => m.data))).toEqual(interactionsOf(retyped));

    await indicator(editor, lighthouse);
    expect(listedIds()).toEqual(['trigger-2', 'trigger-3']);
    expect(q('[data-interaction="trigger-2"]').textContent).toContain('Beacon');
  });

  it('take the interactions editor away when its map is typed out of the page', async () => {
    const { editor, model } = await startTyping();
    await indicator(editor, harbour);
    const page = storyPage();
    const withoutHarbourMap = {
      ...page,
      blocks: page.blocks.filter((block) => block.id !== MAP_A),
      actions: { 'action-2': page.actions['action-2'] },
      triggers: { 'trigger-2': page.triggers['trigger-2'] },
    };
    await typePage(model, withoutHarbourMap);
    await until(() => savedPage().blocks.length === 2);
    expect(sidebarOpen()).toBe(false);
    expect(interactionsOf(savedPage())).toEqual(interactionsOf(withoutHarbourMap));
  });
});
