import { describe, expect, it, vi } from 'vitest';
import { hashString } from '../../shared/messages.js';
import { interactionsHash, previewSyncDecision } from './pageInteractions.js';
import { interactionMessageHandlers } from './interactionMessages.js';
import { pageInteractions } from './interactionFixtures.testutil.js';

const page = pageInteractions();
const hash = interactionsHash(page);

describe("sending the page's interactions to the preview when they change", () => {
  it('hashes the JSON text of {actions, triggers}', () => {
    expect(interactionsHash({ actions: {}, triggers: {}, extra: 1 })).toBe(hashString('{"actions":{},"triggers":{}}'));
  });

  it.each([
    ['first interactions', { lastHash: null }, true],
    ['unchanged interactions', { lastHash: hash }, false],
    ['changed interactions', { lastHash: '123' }, true],
    ['model not ready', { lastHash: null, modelReady: false }, false],
    ['page without blocks', { lastHash: null, hasBlocks: false }, false],
    ['unchanged but the page was just restored', { lastHash: hash, restoredPage: true }, true],
    ['unchanged, restored page already sent again', { lastHash: hash, restoredPage: true, restoredSent: true }, false],
  ])('%s', (_name, memory, send) => {
    const decision = previewSyncDecision({
      restoredSent: false,
      modelReady: true,
      hasBlocks: true,
      restoredPage: false,
      interactions: page,
      ...memory,
    });
    expect(decision.send).toBe(send);
  });

  it('remembers what it sent, and keeps the last hash while it may not send', () => {
    const sent = previewSyncDecision({
      lastHash: null,
      restoredSent: false,
      interactions: page,
      modelReady: true,
      hasBlocks: true,
      restoredPage: true,
    });
    expect(sent).toEqual({ send: true, hash, restoredSent: true });
    const held = previewSyncDecision({
      lastHash: 'h',
      restoredSent: false,
      interactions: page,
      modelReady: false,
      hasBlocks: true,
      restoredPage: false,
    });
    expect(held).toEqual({ send: false, hash: 'h', restoredSent: false });
  });
});

describe('preview reports for the interactions model', () => {
  it('hands page anchors and missing triggers to the model', () => {
    const interaction = { updatePageAnchors: vi.fn(), setTriggersMissing: vi.fn() };
    const handlers = interactionMessageHandlers(interaction);
    const anchor = { id: 'h', label: 'Heading (H)', tagName: 'h2', blockId: 'b' };
    handlers.page_anchors({ command: 'page_anchors', anchors: [anchor] });
    handlers.triggers_missing({ command: 'triggers_missing', triggerIds: ['trigger-1'] });
    expect(interaction.updatePageAnchors).toHaveBeenCalledWith([anchor]);
    expect(interaction.setTriggersMissing).toHaveBeenCalledWith(['trigger-1']);
  });
});
