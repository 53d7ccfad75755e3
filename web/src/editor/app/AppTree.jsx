import PropTypes from 'prop-types';
import { ErrorBoundary } from './ErrorBoundary.jsx';
import { AppRoot } from './AppRoot.jsx';
import { WorkerProvider } from '../worker/WorkerProvider.jsx';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { ConfigProvider } from '../config/ConfigProvider.jsx';
import { BackendProvider } from '../backend/BackendProvider.jsx';
import { AppStateProvider } from '../state/AppStateProvider.jsx';
import { ShellProvider, shellPropType } from '../shell/ShellProvider.jsx';
import { BlockRegistryProvider } from '../blocks/BlockRegistryProvider.jsx';

// The editor from the outside in. The block types and the shell's services
// wrap everything so that any layer may reach them.
export function AppTree({
  shell,
  config,
  initialState,
  sessionCopy,
  moduleUrl,
  createWorker,
  prestarted,
  blocks,
  windowSettings,
  t,
}) {
  const env = initialState.env;
  return (
    <ErrorBoundary t={t}>
      <BlockRegistryProvider registry={blocks}>
        <ShellProvider shell={shell}>
          <WorkerProvider
            config={config}
            env={env}
            moduleUrl={moduleUrl}
            createWorker={createWorker}
            prestarted={prestarted}
          >
            <DebugProvider env={env}>
              <ConfigProvider config={config} env={env}>
                <BackendProvider invoke={shell.invoke} getVersion={shell.getVersion}>
                  <AppStateProvider blockTypes={config.blocks} initialState={initialState} sessionCopy={sessionCopy}>
                    <AppRoot t={t} windowSettings={windowSettings} />
                  </AppStateProvider>
                </BackendProvider>
              </ConfigProvider>
            </DebugProvider>
          </WorkerProvider>
        </ShellProvider>
      </BlockRegistryProvider>
    </ErrorBoundary>
  );
}

AppTree.propTypes = {
  shell: shellPropType.isRequired,
  config: PropTypes.object.isRequired,
  initialState: PropTypes.object.isRequired,
  sessionCopy: PropTypes.object.isRequired,
  moduleUrl: PropTypes.string.isRequired,
  createWorker: PropTypes.func,
  prestarted: PropTypes.object,
  blocks: PropTypes.object.isRequired,
  windowSettings: PropTypes.object.isRequired,
  t: PropTypes.func.isRequired,
};
