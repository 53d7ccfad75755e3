// The parts of the editor plugged into the workspace (see slots.js for what
// each one is); those not listed keep their stand-ins.
import { documentSlots } from '../documents/documentSlots.js';

export const workspaceSlots = Object.freeze({ ...documentSlots });
