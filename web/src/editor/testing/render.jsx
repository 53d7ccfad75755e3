import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { preloadLaterParts } from '../app/laterParts.js';
import { BlockRegistryProvider } from '../blocks/BlockRegistryProvider.jsx';
import { blockEditorRegistry } from '../../blocks/editorRegistry.js';

globalThis.IS_REACT_ACT_ENVIRONMENT = true;

// Renders `element` into a fresh container, below the block types as the
// editor's entry hands them in; returns it with an unmount. The editor's
// later parts are loaded first, as the editor has them once started.
export async function render(element) {
  await preloadLaterParts(blockEditorRegistry.LATER_PARTS);
  const container = document.createElement('div');
  document.body.appendChild(container);
  const root = createRoot(container);
  const withBlocks = (tree) => <BlockRegistryProvider registry={blockEditorRegistry}>{tree}</BlockRegistryProvider>;
  await act(async () => root.render(withBlocks(element)));
  return {
    container,
    rerender: (next) => act(async () => root.render(withBlocks(next))),
    unmount: () =>
      act(async () => {
        root.unmount();
        container.remove();
      }),
  };
}

// Lets pending promises and timers of zero length run inside act().
export async function settle(rounds = 5) {
  for (let i = 0; i < rounds; i++) {
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
}

// A click as the browser dispatches it, then the work it starts.
export async function click(element) {
  await act(async () => element.dispatchEvent(new MouseEvent('click', { bubbles: true })));
  await settle();
}

// Sets an input's value through its own setter, so React sees the change,
// then fires the input event and lets the work it starts run.
export async function type(element, value) {
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(element), 'value').set;
  await act(async () => {
    setter.call(element, value);
    element.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await settle();
}
