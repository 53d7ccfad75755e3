// The layers of the editor that hold the author's edits before the page has
// them, and which of them each way out of the sidebar takes along.

export const Layer = Object.freeze({
  // A block form's fields (and its report of interactions saved for it).
  form: 'form',
  // The interactions editor's working copy of the page's interactions.
  interactions: 'interactions',
  // The interaction the wizard builds, with what it did to the working copy.
  wizard: 'wizard',
  // The Action step's active action: steps and settings that no action of
  // the wizard's copy has yet.
  action: 'action',
  // The Action step's name editor.
  actionName: 'action-name',
  // The step editor's working step.
  step: 'step',
});

const editorLayers = [Layer.interactions, Layer.wizard, Layer.action, Layer.actionName, Layer.step];

// What each way out drops.
export const Drops = Object.freeze({
  // A block form's close.
  form: Object.freeze([Layer.form]),
  // The step editor's Close, the name editor opened.
  stepEditor: Object.freeze([Layer.step]),
  // Another action chosen, or a new one created, in place of the active one.
  actionChoice: Object.freeze([Layer.step, Layer.action]),
  // The name editor's Close.
  actionName: Object.freeze([Layer.actionName]),
  // The wizard's Back, which takes the Action step's editors away.
  wizardStep: Object.freeze([Layer.step, Layer.actionName]),
  // The wizard's close and Cancel.
  wizard: Object.freeze([Layer.wizard, Layer.action, Layer.actionName, Layer.step]),
  // Leaving the interactions editor: the list's Back and close, another
  // map's indicator, Add Block.
  interactionsEditor: Object.freeze(editorLayers),
  // Everything the sidebar holds: another block's form opened from the
  // preview, a page replaced, the window closed.
  sidebar: Object.freeze([Layer.form, ...editorLayers]),
});

// Whether any layer holds edits: the page then counts as unsaved, whatever
// its file holds.
export const holdsAnything = (held) => held.length > 0;

// The question before edits are dropped, and the step editor's own.
export const discardQuestion = (t) => ({
  title: t('sidebar.close.confirm.title', 'Discard Changes'),
  message: t('sidebar.close.confirm.message', 'You have unsaved changes. Close without saving?'),
});

export const stepDiscardQuestion = (t) => ({
  title: t('interactions.common.close.confirm.title', 'Discard Changes'),
  message: t('interactions.common.close.confirm', 'Are you sure you want to discard changes?'),
});

// The kinds of the layers (a Map of id to {kind, holds}) that hold edits, in
// the order of Layer, each once.
export function heldKinds(layers) {
  const held = new Set();
  for (const { kind, holds } of layers.values()) if (holds) held.add(kind);
  return Object.values(Layer).filter((kind) => held.has(kind));
}

// Whether any of the kinds holds edits.
export const holdsAny = (held, kinds) => kinds.some((kind) => held.includes(kind));
