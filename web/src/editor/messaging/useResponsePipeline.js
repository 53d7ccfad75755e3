import { useEffect, useMemo } from 'react';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { useEditorStatus } from '../status/EditorProvider.jsx';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { createResponsePipeline } from './responsePipeline.js';
import { createPreviewSync } from './previewSync.js';
import { useLatest } from '../hooks/useLatest.js';

const noFormValues = () => {};

// Registers the editor's one model listener: every answer of the document
// model passes the response pipeline. `setFormValues` fills the block form
// with a block the model has just added or changed.
/**
 * @param {object} broker
 * @param {{stripMedia?: (definition: object) => object, setFormValues?: (values: object) => void}} [options]
 */
export function useResponsePipeline(broker, { stripMedia, setFormValues = noFormValues } = {}) {
  const appState = useAppState();
  const { isDev, isFeatureEnabled, blockType } = useConfig();
  const { typeRegistry } = useBlockRegistry();
  const blockTypes = useMemo(() => typeRegistry.withDefaultBlockTypes(blockType), [typeRegistry, blockType]);
  const { debug, warn, groupEnd } = useDebug();
  const status = useEditorStatus();
  const { followedBy } = useInteraction();

  // The page as of the editor's last render.
  const definitionRef = useLatest(appState.localDef);

  useEffect(() => {
    const pipeline = createResponsePipeline({
      isDev,
      debug,
      warn,
      groupEnd,
      status,
      appState,
      isFeatureEnabled,
      typeRegistry,
      blockTypes,
      stripMedia,
      setFormValues,
      getEditorDefinition: () => definitionRef.current,
      // The working copy of the interactions as it follows the page `def`
      // that `leftMaps` left.
      workingCopyWith: (def, leftMaps) => followedBy(def.actions ?? {}, def.triggers ?? {}, leftMaps),
      preview: createPreviewSync(broker),
    });
    const id = broker.registerModelListener(pipeline);
    return () => broker.removeModelListener(id);
  }, [
    broker,
    isDev,
    debug,
    warn,
    groupEnd,
    status,
    appState,
    isFeatureEnabled,
    typeRegistry,
    blockTypes,
    stripMedia,
    setFormValues,
    definitionRef,
    followedBy,
  ]);
}
