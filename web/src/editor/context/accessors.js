import { useContext } from 'react';

// The fixed texts an accessor throws when it is used outside its provider.
export const ACCESSOR_ERRORS = Object.freeze({
  useAppState: 'useAppState must be used within an AppStateProvider',
  useBackendAPI: 'useBackendAPI must be used within an BackendProvider',
  useBlockRegistry: 'useBlockRegistry must be used within a BlockRegistryProvider',
  useBroker: 'useBroker() must be used within a MessageBrokerProvider',
  useConfig: 'useConfig must be used within a ConfigProvider',
  useConfirm: 'useConfirm must be used within a ConfirmProvider',
  useDebug: 'useDebug must be used within a DebugProvider',
  useEditorStatus: 'useEditorStatus must be used within an EditorProvider',
  useFormState: 'useFormState must be used within a FormStateProvider',
  useInteraction: 'useInteraction must be used within an InteractionsState',
  useInteractionView: 'useInteractionView must be used within an InteractionViewProvider',
  useMapState: 'useMapState must be used within a MapStateProvider',
  useOpenForm: 'useOpenForm must be used within an OpenFormProvider',
  usePreviewSender: 'usePreviewSender must be used within a PreviewProvider',
  useWorker: 'useWorker must be used within a WorkerProvider',
  useWorkspace: 'useWorkspace must be used within a Workspace',
  useShell: 'useShell must be used within a ShellProvider',
  useUITheme: 'useUITheme must be used within an EditorThemeProvider',
  useUnsavedWork: 'useUnsavedWork must be used within an UnsavedWorkProvider',
});

// An accessor hook for `context`: its value, or the accessor's fixed error
// when no provider is above the caller. Contexts are created without a
// default value so that "outside" is told apart from an empty value.
export function createAccessor(context, accessorName) {
  const message = ACCESSOR_ERRORS[accessorName];
  if (!message) throw new Error(`No accessor error text for ${accessorName}`);
  return function useAccessor() {
    const value = useContext(context);
    if (value === undefined) throw new Error(message);
    return value;
  };
}
