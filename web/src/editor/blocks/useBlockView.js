import { createElement, useCallback, useEffect, useState } from 'react';
import { BlockSkeleton, hasSkeleton } from './list/BlockSkeleton.jsx';
import { useLatest } from '../hooks/useLatest.js';
import { useBlockRegistry } from './BlockRegistryProvider.jsx';
import { log } from '../../shared/log.js';

export const SKELETON_DURATION = 6000;

function hostOf(address) {
  if (!address) return '';
  try {
    return new URL(address).hostname;
  } catch {
    return '';
  }
}

// The block view's own state and steps: edit mode, the server-error flag,
// the interactions-saved report, choosing a card, opening a stored block,
// closing. `formState` is the block form state (useFormStateValue).
export function useBlockView({
  formState,
  blockTypes,
  definition,
  mediaManager,
  sidebarOpen = false,
  openSidebar,
  closeSidebar,
  setBlockPreview,
  setSnackbarError,
  t,
}) {
  const { blockForm, formValues, setBlockForm, setCurrentBlockId, setFormValues, setFormAndValues, setIsDirty } =
    formState;
  const [editMode, setEditMode] = useState(false);
  const [hasError, setHasError] = useState(false);
  // The id of the block whose form is told that its interactions were saved.
  const [interactionsSaved, setInteractionsSaved] = useState(null);
  const blocks = useBlockRegistry();

  const definitionRef = useLatest(definition);
  const blockFormRef = useLatest(blockForm);
  const editRef = useLatest(editMode);

  const closeForm = useCallback(() => {
    setBlockForm('');
    setIsDirty(false);
    setCurrentBlockId(null);
  }, [setBlockForm, setIsDirty, setCurrentBlockId]);

  const close = useCallback(() => {
    const noFormOpen = blockFormRef.current === '';
    closeForm();
    if (editRef.current || noFormOpen) closeSidebar?.();
  }, [closeForm, closeSidebar, blockFormRef, editRef]);

  const chooseCard = useCallback(
    (type) => {
      setBlockForm(type);
      setCurrentBlockId(null);
      if (Object.keys(formValues ?? {}).length > 0) setFormValues({});
      setBlockPreview?.(
        hasSkeleton(blocks, type, blockTypes)
          ? createElement(BlockSkeleton, { type, blockTypes, duration: SKELETON_DURATION })
          : null,
      );
    },
    [formValues, blocks, blockTypes, setBlockForm, setCurrentBlockId, setFormValues, setBlockPreview],
  );

  const openForEditing = useCallback(
    async (id) => {
      const block = (definitionRef.current?.blocks ?? []).find((candidate) => candidate?.id === id);
      if (!block) {
        log.info(`Block (${id}) not found in definition. Edit failed.`);
        return;
      }
      const restored = await mediaManager.restoreBlockMedia(structuredClone(block));
      setFormAndValues(restored.type, restored);
      setCurrentBlockId(id);
      openSidebar?.();
      setEditMode(true);
    },
    [mediaManager, setFormAndValues, setCurrentBlockId, openSidebar, definitionRef],
  );

  const onServerError = useCallback(
    (_error, serverAddress) => {
      setHasError(true);
      setSnackbarError?.(t('error.server.unavailable', 'Server unavailable: {host}', { host: hostOf(serverAddress) }));
    },
    [setSnackbarError, t],
  );

  // The skeleton belongs to a block being added in an open sidebar only.
  useEffect(() => {
    if (editMode || !blockForm || !sidebarOpen) setBlockPreview?.(null);
  }, [editMode, blockForm, sidebarOpen, setBlockPreview]);

  // Closing the sidebar closes the open form.
  useEffect(() => {
    if (!sidebarOpen && blockFormRef.current) closeForm();
  }, [sidebarOpen, closeForm, blockFormRef]);

  return {
    blockForm,
    formValues,
    editMode,
    setEditMode,
    setForm: setBlockForm,
    closeForm,
    close,
    chooseCard,
    openForEditing,
    hasError,
    setHasError,
    onServerError,
    interactionsSaved,
    setInteractionsSaved,
  };
}
