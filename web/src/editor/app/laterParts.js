import { useEffect } from 'react';
import { lazyPart } from './lazyPart.jsx';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { log } from '../../shared/log.js';

// The parts of the editor that nothing draws before the author acts, each
// loaded apart from the editor's first chunk (see lazyPart.jsx), and the one
// list of them that is loaded once start-up is done, with the block types'
// forms and skeletons (each a lazyPart of its block type's editor module). The notice bar is not
// one of them: notices told at start follow each other within moments, and
// one told while the bar loaded would never show.

// The sidebar's block content: the Add Block list and the open form's frame.
export const BlockFormsSidebar = lazyPart(() => import('../blocks/BlockFormsSidebar.jsx'), 'BlockFormsSidebar');
// The interactions editor shown in the sidebar in place of a map's form.
export const InteractionsEditor = lazyPart(
  () => import('../interactions/InteractionsEditor.jsx'),
  'InteractionsEditor',
);
// The dialogs: Page Options, Settings, a map server's, and the draggable
// frame some of them are drawn in. (The confirmation question stays in the
// first chunk: see layout/ConfirmProvider.jsx.)
export const PageOptions = lazyPart(() => import('../pageOptions/PageOptions.jsx'), 'PageOptions');
export const SettingsDialog = lazyPart(() => import('../servers/SettingsDialog.jsx'), 'SettingsDialog');
export const ServerDialog = lazyPart(() => import('../servers/ServerDialog.jsx'), 'ServerDialog');
export const DraggableDialog = lazyPart(() => import('../layout/DraggableDialog.jsx'), 'DraggableDialog');
// The toolbar's split-button menus (Save As, Publish As).
export const SplitMenu = lazyPart(() => import('../layout/SplitMenu.jsx'), 'SplitMenu');

// The later parts with the block types' parts `blockParts` (the block
// registry's LATER_PARTS).
/**
 * @param {ReadonlyArray<import('./lazyPart.jsx').LazyPart>} blockParts
 * @returns {import('./lazyPart.jsx').LazyPart[]}
 */
export function laterParts(blockParts) {
  return [
    BlockFormsSidebar,
    ...blockParts,
    InteractionsEditor,
    PageOptions,
    SettingsDialog,
    ServerDialog,
    DraggableDialog,
    SplitMenu,
  ];
}

// Loads every later part, the block types' parts `blockParts` among them;
// settles when all have arrived. The YAML text of pages (open, save) comes
// with them.
export function preloadLaterParts(blockParts) {
  return Promise.all([...laterParts(blockParts).map((part) => part.preload()), loadYamlText()]);
}

const whenIdle = (run) =>
  typeof requestIdleCallback === 'function' ? requestIdleCallback(run, { timeout: 500 }) : setTimeout(run, 0);

// Once the editor is `ready` (the model and the preview frame both), loads
// the later parts when the page is next idle, so that the author's first
// click on them finds them in. WebKitGTK has no idle callback: there, the next
// task.
export function usePreloadLaterParts(ready) {
  const { LATER_PARTS } = useBlockRegistry();
  useEffect(() => {
    if (!ready) return;
    whenIdle(() =>
      preloadLaterParts(LATER_PARTS).catch((error) => log.error('[laterParts] A part failed to load:', error)),
    );
  }, [ready, LATER_PARTS]);
}
