import { useBlockForms } from '../blocks/useBlockForms.jsx';

// The parts of the editor plugged into the workspace (see slots.js for what
// each one is); those not listed keep their stand-ins.
export const workspaceSlots = Object.freeze({ useBlockForms });
