import { createContext, useEffect, useMemo, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { workerUrl } from './workerLocation.js';
import { startModuleWorker } from './prestartModel.js';

const WorkerContext = createContext(undefined);

// Starts the document-model worker when it mounts and terminates it when it
// goes; children see {worker, prestarted}: the worker is null until it
// exists, except that a worker the entry started early (`prestarted`, see
// prestartModel.js) for the configured address is there from the first
// drawing.
export function WorkerProvider({ config, env, moduleUrl, createWorker, prestarted = null, children }) {
  const url = workerUrl(config.model, env, moduleUrl);
  const create = createWorker ?? prestarted?.createWorker ?? startModuleWorker;
  const [worker, setWorker] = useState(() => prestarted?.heldWorker(url) ?? null);

  useEffect(() => {
    const started = create(url);
    setWorker(started);
    return () => {
      started.terminate();
      setWorker(null);
    };
  }, [url, create]);

  const value = useMemo(() => ({ worker, prestarted }), [worker, prestarted]);
  return <WorkerContext.Provider value={value}>{children}</WorkerContext.Provider>;
}

WorkerProvider.propTypes = {
  config: PropTypes.object.isRequired,
  env: PropTypes.string.isRequired,
  moduleUrl: PropTypes.string.isRequired,
  createWorker: PropTypes.func,
  prestarted: PropTypes.object,
  children: PropTypes.node,
};

export const useWorker = createAccessor(WorkerContext, 'useWorker');
