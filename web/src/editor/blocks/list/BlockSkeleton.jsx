import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { roleOfType, blockTypeOfRole } from '../../../blocks/registry.js';
import { blockEditorOf } from '../../../blocks/editorRegistry.js';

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
// configured role it is drawn for; null for a type without one.
function skeletonOf(type, blockTypes) {
  const role = roleOfType(type, blockTypes);
  const module = role === undefined ? undefined : blockTypeOfRole(role);
  const Shape = module ? blockEditorOf(module.role)?.Skeleton : null;
  return Shape ? { Shape, role } : null;
}

export function hasSkeleton(type, blockTypes) {
  return skeletonOf(type, blockTypes) !== null;
}

// The skeleton of `type`, waving for `duration` milliseconds.
export function BlockSkeleton({ type, blockTypes, duration = 6000 }) {
  const animation = useWave(duration);
  const found = skeletonOf(type, blockTypes);
  if (!found) return null;
  const { Shape, role } = found;
  return (
    <Box sx={{ width: '100%' }} data-skeleton={type}>
      <Shape animation={animation} role={role} />
    </Box>
  );
}

BlockSkeleton.propTypes = {
  type: PropTypes.string.isRequired,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
  duration: PropTypes.number,
};
