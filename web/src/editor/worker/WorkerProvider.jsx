import { createContext, useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { workerUrl } from './workerLocation.js';
import { startModuleWorker } from './prestartWorker.js';

const WorkerContext = createContext(undefined);

// Starts the document-model worker when it mounts and terminates it when it
// goes; children see {worker}, which is null until the worker exists.
export function WorkerProvider({ config, env, moduleUrl, createWorker = startModuleWorker, children }) {
  const [state, setState] = useState({ worker: null });

  useEffect(() => {
    const worker = createWorker(workerUrl(config.model, env, moduleUrl));
    setState({ worker });
    return () => {
      worker.terminate();
      setState({ worker: null });
    };
  }, [config, env, moduleUrl, createWorker]);

  return <WorkerContext.Provider value={state}>{children}</WorkerContext.Provider>;
}

WorkerProvider.propTypes = {
  config: PropTypes.object.isRequired,
  env: PropTypes.string.isRequired,
  moduleUrl: PropTypes.string.isRequired,
  createWorker: PropTypes.func,
  children: PropTypes.node,
};

export const useWorker = createAccessor(WorkerContext, 'useWorker');
