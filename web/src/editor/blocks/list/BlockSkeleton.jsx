import { Suspense, useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { useBlockRegistry } from '../BlockRegistryProvider.jsx';

// A wave that stops after `duration` milliseconds.
function useWave(duration) {
  const [waving, setWaving] = useState(true);
  useEffect(() => {
    const timer = setTimeout(() => setWaving(false), duration);
    return () => clearTimeout(timer);
  }, [duration]);
  return waving ? 'wave' : false;
}

// The shape drawn while a block of `type` is being added, with the
// configured role it is drawn for; null for a type without one. `blocks`:
// the block registry (useBlockRegistry).
function skeletonOf(blocks, type, blockTypes) {
  const role = blocks.typeRegistry.roleOfType(type, blockTypes);
  const module = role === undefined ? undefined : blocks.typeRegistry.blockTypeOfRole(role);
  const Shape = module ? blocks.blockEditorOf(module.role)?.Skeleton : null;
  return Shape ? { Shape, role } : null;
}

/** @param {import('../blockEditorRegistry.js').BlockEditorRegistry} blocks */
export function hasSkeleton(blocks, type, blockTypes) {
  return skeletonOf(blocks, type, blockTypes) !== null;
}

// The skeleton of `type`, waving for `duration` milliseconds. Its shape
// loads apart from the editor's first chunk; until it is in, the place is
// empty.
export function BlockSkeleton({ type, blockTypes, duration = 6000 }) {
  const animation = useWave(duration);
  const found = skeletonOf(useBlockRegistry(), type, blockTypes);
  if (!found) return null;
  const { Shape, role } = found;
  return (
    <Box sx={{ width: '100%' }} data-skeleton={type}>
      <Suspense fallback={null}>
        <Shape animation={animation} role={role} />
      </Suspense>
    </Box>
  );
}

BlockSkeleton.propTypes = {
  type: PropTypes.string.isRequired,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
  duration: PropTypes.number,
};
