import { Suspense, lazy } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import LinearProgress from '@mui/material/LinearProgress';

/**
 * @typedef {object} PartLoader
 * @property {() => Promise<import('react').ElementType>} preload starts loading the part (once) and
 *   settles with its component
 * @property {() => boolean} isLoaded whether the part's module has arrived
 */

/** @typedef {import('react').LazyExoticComponent<import('react').ComponentType<any>> & PartLoader} LazyPart */

// A part of the editor kept out of the first chunk: the component exported
// as `name` by the module `load` imports. Drawn, it suspends until its module
// has arrived, then draws; once the module is in (after `preload`, or an
// earlier drawing) it draws at once without suspending, because the thenable
// handed to React settles while React still waits on its answer. A failed
// load throws to the nearest error boundary when drawn.
/**
 * @param {() => Promise<Record<string, any>>} load
 * @param {string} name
 * @returns {LazyPart}
 */
export function lazyPart(load, name) {
  /** @type {import('react').ElementType | null} */
  let component = null;
  /** @type {Promise<import('react').ElementType> | null} */
  let loading = null;
  const preload = () => {
    loading ??= load().then(
      (module) => {
        if (!module?.[name]) throw new Error(`The editor part ${name} is missing from its module`);
        component = module[name];
        return module[name];
      },
      (error) => {
        loading = null;
        throw error;
      },
    );
    return loading;
  };
  const thenable = {
    then(resolve, reject) {
      if (component) resolve({ default: component });
      else preload().then((loaded) => resolve({ default: loaded }), reject);
    },
  };
  const Part = lazy(() => /** @type {Promise<{default: any}>} */ (/** @type {unknown} */ (thenable)));
  return Object.assign(Part, { preload, isLoaded: () => component !== null });
}

// What a part's place shows while its module loads: a thin progress bar.
export function PartLoading() {
  return (
    <Box data-part-loading="true" sx={{ p: '8px' }}>
      <LinearProgress />
    </Box>
  );
}

// Draws `part` with the other props once it is `wanted`, and from then on
// (or as soon as it has loaded) always: a dialog kept out of the first
// drawing until it is first opened keeps its closing transition afterwards.
// While it loads, `fallback` shows.
/** @param {{part: LazyPart, wanted: boolean, fallback?: import('react').ReactNode} & Record<string, any>} props */
export function WhenWanted({ part, wanted, fallback = null, ...props }) {
  if (!wanted && !part.isLoaded()) return null;
  const Part = part;
  return (
    <Suspense fallback={fallback}>
      <Part {...props} />
    </Suspense>
  );
}

WhenWanted.propTypes = {
  part: PropTypes.elementType.isRequired,
  wanted: PropTypes.bool.isRequired,
  fallback: PropTypes.node,
};
