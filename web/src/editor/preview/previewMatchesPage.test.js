// @vitest-environment jsdom
// The preview after block-by-block updates must show exactly what a fresh
// whole-page render of the same page shows: the editor sends the preview
// only what changed, so any drift between the two would stay on screen.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../../../templates/assemble.mjs';
import { ModelRequests as R } from '../../shared/messages.js';
import { modelHarness } from '../../model/webworker/testing/harness.js';
import { definitionToWrappedYaml } from '../../model/pagedef/yamlText.js';
import { MediaManager } from '../media/MediaManager.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { previewUpdatesOf } from './previewPayload.js';

let handleEnvelope;
let initEditControls;
let stopWatchingBody;
beforeAll(async () => {
  // jsdom has no CSS.escape; the ids here need no escaping.
  globalThis.CSS ??= { escape: (text) => String(text) };
  ({ handleEnvelope } = await import('../../preview/iframe/ipc.js'));
  // As in the frame: the controls follow the body's changes, block by block.
  let watchBodyForControls;
  ({ initEditControls, watchBodyForControls, stopWatchingBody } = await import('../../preview/iframe/editControls.js'));
  watchBodyForControls();
});
afterAll(() => stopWatchingBody());

const TEMPLATES = R.sendTemplates(
  Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((n) => [n, assembleTemplate(n)])),
);

const PAGE = {
  title: 'Trip',
  blocks: [
    { type: 'header', id: 'head', title: 'Trip', filepath: '/pics/logo.png', sticky: true },
    { type: 'banner', id: 'intro', content: '## Day one\n\nWe **left** early.' },
    { type: 'bg-image', id: 'lake', filepath: '/pics/lake.jpg', height: 400, fixed: false, parallax: false, offset: 0 },
    { type: 'centred', id: 'walk', content: '## Day one\n\nA second heading with the same text.' },
    {
      type: 'bg-video',
      id: 'clip',
      video: { autostart: true, controls: false, ext: 'mp4', filepath: '/video/clip.mp4', loop: true, muted: true },
    },
    { type: 'footer', id: 'end', content: 'The end' },
  ],
};

function model() {
  const harness = modelHarness();
  harness.init();
  harness.send(TEMPLATES);
  return harness;
}

const mediaManager = () =>
  new MediaManager(blockTypeRegistry, blockTypeRegistry.DEFAULT_BLOCK_TYPES, async (path) => ({
    address: `http://127.0.0.1:9/media/${encodeURIComponent(path)}`,
    size: 4,
  }));

// What the editor does with an answer: cut it to what the preview needs, put
// the media in, and hand the envelope to the preview.
async function showAnswer(type, response, media) {
  const sent = [];
  for (const { command, payload, target } of previewUpdatesOf(response, type)) {
    const data = await media.inlineMedia(payload, response.def);
    handleEnvelope({ command, data, selector: target });
    sent.push(data);
  }
  return sent[0];
}

async function open(harness, def, media) {
  const response = harness.request(R.openDefinition(definitionToWrappedYaml(def)));
  await showAnswer('open_definition', response, media);
  return response;
}

// The preview of the same page rendered whole by a model that never saw the
// edits, with every block's controls set in one pass over the page.
async function wholePageView(def) {
  await open(model(), def, mediaManager());
  initEditControls();
  return document.body.innerHTML;
}

describe('the preview after incremental updates', () => {
  it('shows what the whole-page render shows after edits, adds, moves and removals', async () => {
    const harness = model();
    const media = mediaManager();
    let response = await open(harness, PAGE, media);
    const steps = [
      () => R.editBlock({ ...PAGE.blocks[1], content: '## Day one\n\nWe left **late**.' }),
      () => R.editBlock({ ...PAGE.blocks[2], filepath: '/pics/shore.jpg', height: 300 }),
      () => R.addBlock({ type: 'centred', content: '## Day two\n\nRain.' }),
      () =>
        R.addBlock({
          type: 'bg-image',
          filepath: '/pics/rain.jpg',
          height: 200,
          fixed: true,
          parallax: false,
          offset: 0,
        }),
      () => R.moveUp(response.blockId ?? 'walk'),
      () => R.moveDown('intro'),
      () => R.removeBlock('clip'),
      () => R.editBlock({ ...PAGE.blocks[0], title: 'Trip home' }),
    ];
    const sentBodies = [];
    for (const step of steps) {
      const request = step();
      response = harness.request(request);
      expect(response.error).toBe('');
      sentBodies.push([request.type, (await showAnswer(request.type, response, media)).body ?? '']);
    }
    const incremental = document.body.innerHTML;
    expect(incremental).not.toContain('{SRC}');
    expect(incremental).toContain(`http://127.0.0.1:9/media/${encodeURIComponent('/pics/shore.jpg')}`);
    expect(await wholePageView(response.def)).toBe(incremental);

    // An edit of one block sends that block alone; a removal sends no markup.
    for (const [type, body] of sentBodies) {
      if (type === 'edit_block') expect(body.match(/data-block-id=/g)).toHaveLength(1);
      if (type === 'remove_block') expect(body).toBe('');
    }
  });

  it('shows the click-trigger links that went dead with a removed map as the whole-page render does', async () => {
    const page = {
      title: 'Harbour',
      blocks: [
        { type: 'webmap91', id: 'map', server: 'https://maps.example' },
        { type: 'centred', id: 'walk', content: 'Go <a id="to-pier">to the pier</a> now.' },
        { type: 'banner', id: 'plain', content: 'Nothing to click.' },
      ],
      actions: { pier: { name: 'pier', steps: [], target: 'map' } },
      triggers: { 'to-pier': { type: 'click', action: 'pier' } },
    };
    const harness = model();
    const media = mediaManager();
    await open(harness, page, media);
    expect(document.querySelector('#to-pier').getAttribute('href')).toBe('javascript:void(0)');

    const response = harness.request(R.removeBlock('map'));
    expect(response.error).toBe('');
    await showAnswer('remove_block', response, media);
    const incremental = document.body.innerHTML;
    expect(document.querySelector('#to-pier').hasAttribute('href')).toBe(false);
    // Only the block whose link changed is sent again.
    expect(response.html.relinked.map((block) => block.target)).toEqual(['[data-block-id="walk"]']);
    expect(await wholePageView(response.def)).toBe(incremental);
  });

  it("shows the links that the editor's interactions bring to life or take away as the whole-page render does", async () => {
    const page = {
      title: 'Harbour',
      blocks: [
        { type: 'webmap91', id: 'map', server: 'https://maps.example' },
        { type: 'centred', id: 'walk', content: 'Go <a id="to-pier">to the pier</a> now.' },
      ],
      actions: {},
      triggers: { 'to-pier': { type: 'click', action: 'pier' } },
    };
    const harness = model();
    const media = mediaManager();
    await open(harness, page, media);
    expect(document.querySelector('#to-pier').hasAttribute('href')).toBe(false);

    const actions = { pier: { name: 'pier', steps: [], target: 'map' } };
    for (const [given, href] of [
      [actions, 'javascript:void(0)'],
      [{}, null],
    ]) {
      const interactions = { actions: given, triggers: page.triggers };
      const response = harness.request(R.interactionsUpdate(interactions));
      expect(response.html.relinked.map((block) => block.target)).toEqual(['[data-block-id="walk"]']);
      await showAnswer('interactions_update', response, media);
      expect(document.querySelector('#to-pier').getAttribute('href')).toBe(href);
      const incremental = document.body.innerHTML;
      expect(await wholePageView({ ...page, ...interactions })).toBe(incremental);
    }
  });

  it('shows what the whole-page render shows right after opening', async () => {
    await open(model(), PAGE, mediaManager());
    const opened = document.body.innerHTML;
    for (const path of ['/pics/logo.png', '/pics/lake.jpg', '/video/clip.mp4'])
      expect(opened).toContain(`http://127.0.0.1:9/media/${encodeURIComponent(path)}`);
    expect(await wholePageView(PAGE)).toBe(opened);
  });
});
