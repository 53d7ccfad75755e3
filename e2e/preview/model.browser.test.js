// The real document model's answers shown by the preview.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startPreviewEnvironment } from './support/previewSession.mjs';
import { modelConversation } from './support/modelConversation.mjs';
import { COMMANDS, DEFINITION, TEMPLATES } from './support/modelFixture.mjs';

let env;
beforeAll(async () => {
  env = await startPreviewEnvironment();
});
afterAll(async () => {
  await env?.close();
});

describe('preview fed by the document model', () => {
  it('shows an opened page and follows added, moved and removed blocks', async () => {
    const session = await env.openHarness();
    await session.page.evaluate(() => {
      window.forwardToPreview = (html, command, selector) => window.send(command, html, selector);
    });
    const blockIds = await session.page.evaluate(modelConversation, {
      workerUrl: '/bundle.model.js',
      templates: TEMPLATES,
      forward: 'forwardToPreview',
      commands: COMMANDS,
      steps: [
        ['open_definition', DEFINITION],
        ['add_block', { type: 'centred', content: '## The end' }],
        ['move_block_up', { blockIndex: -2 }],
        ['remove_block', { blockIndex: 2 }],
      ],
    });
    await session.waitInPreview(
      (count) => document.querySelectorAll('.block[data-block-id]').length === count,
      blockIds.length,
    );
    for (const id of blockIds) await session.showButtons(`[data-block-id="${id}"]`);
    const shown = await session.inPreview(() => ({
      title: document.title,
      blocks: [...document.querySelectorAll('.block[data-block-id]')].map((b) => b.getAttribute('data-block-id')),
      headings: [...document.querySelectorAll('h2[id]')].map((h) => h.textContent),
      controls: document.querySelectorAll('.block .btn-edit').length,
    }));
    expect(shown).toEqual({ title: 'Dune trail', blocks: blockIds, headings: ['The end'], controls: blockIds.length });
    const { anchors } = await session.waitForMessage(
      'page_anchors',
      '(m) => m.anchors.some((a) => a.label === "Heading (The end)")',
    );
    expect(anchors).toEqual([
      expect.objectContaining({ label: 'Heading (The end)', tagName: 'h2', id: expect.stringMatching(/^heading-/) }),
    ]);
    await session.close();
  });
});
