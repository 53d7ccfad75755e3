import { act, useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import { vi } from 'vitest';
import { click, render, settle, type } from '../testing/render.jsx';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { t } from '../i18n/translate.js';
import { MediaManager } from '../media/MediaManager.js';
import { FormStateProvider, useFormState } from './FormStateProvider.jsx';
import { ConfirmProvider, ConfirmQuestion } from '../layout/ConfirmProvider.jsx';
import { UnsavedWorkProvider } from '../unsaved/UnsavedWorkProvider.jsx';
import { BlockView } from './BlockView.jsx';
import { useBlockView } from './useBlockView.js';
import { useBlockSenders } from './useBlockSenders.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

// The block view wired as the workspace wires it, with every service a spy.
function Harness({ definition, services, expose }) {
  const [sidebarOpen, setSidebarOpen] = useState(true);
  const closeSidebar = services.closeSidebar;
  const formState = useFormState();
  const view = useBlockView({
    formState,
    blockTypes: BLOCK_TYPES,
    definition,
    mediaManager: services.mediaManager,
    sidebarOpen,
    openSidebar: () => setSidebarOpen(true),
    closeSidebar,
    setBlockPreview: services.setBlockPreview,
    setSnackbarError: services.setSnackbarError,
    t,
  });
  const senders = useBlockSenders({
    sendToModel: services.sendToModel,
    mediaManager: services.mediaManager,
    blockTypes: BLOCK_TYPES,
    closeSidebar,
    setFormValues: formState.setFormValues,
  });
  useEffect(() => {
    expose.current = { view, formState, setSidebarOpen };
  });
  return (
    <BlockView
      view={view}
      definition={definition}
      blockTypes={BLOCK_TYPES}
      closeSidebar={closeSidebar}
      onSubmit={senders.onSubmit}
      removeBlock={senders.removeBlock}
      browseFile={services.browseFile}
      fileExists={services.fileExists}
      mediaManager={services.mediaManager}
      setSnackbarError={services.setSnackbarError}
      enterInteractions={services.enterInteractions}
      t={t}
    />
  );
}

Harness.propTypes = { definition: PropTypes.object, services: PropTypes.object, expose: PropTypes.object };

// The open confirmation dialog's text and its buttons by label, or null.
export function openQuestion() {
  const dialog = document.body.querySelector('[role="dialog"]');
  if (!dialog) return null;
  const button = (label) => [...dialog.querySelectorAll('button')].find((b) => b.textContent === label);
  return { text: dialog.textContent, yes: button('Yes'), no: button('No') };
}

// wrap(tree) puts further providers around the view (the map forms need
// the editor's state, map state and preview sender).
export async function renderBlockView({
  definition = { blocks: [] },
  services: given = {},
  wrap = (tree) => tree,
} = {}) {
  const closeSidebar = vi.fn();
  const services = {
    closeSidebar: () => closeSidebar(),
    sendToModel: vi.fn(),
    setBlockPreview: vi.fn(),
    setSnackbarError: vi.fn(),
    browseFile: vi.fn(async () => false),
    fileExists: vi.fn(async () => true),
    mediaManager: new MediaManager(blockTypeRegistry, BLOCK_TYPES, async (path) => ({
      address: `http://127.0.0.1:9/media/${encodeURIComponent(path)}`,
      size: 4,
    })),
    ...given,
  };
  const expose = { current: null };
  const rendered = await render(
    wrap(
      <ConfirmProvider t={t}>
        <UnsavedWorkProvider t={t}>
          <FormStateProvider>
            <Harness definition={definition} services={services} expose={expose} />
          </FormStateProvider>
        </UnsavedWorkProvider>
        <ConfirmQuestion />
      </ConfirmProvider>,
    ),
  );
  const q = (selector) => rendered.container.querySelector(selector);
  return {
    ...rendered,
    services,
    closeSidebar,
    get state() {
      return expose.current;
    },
    q,
    submitButton: () => q('[data-testid="form-submit"]'),
    click,
    type,
    async submit() {
      await act(async () => q('form').dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })));
      await settle();
    },
    async run(fn) {
      await act(async () => fn(expose.current));
      await settle();
    },
  };
}
