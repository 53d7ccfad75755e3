import { createContext, useCallback, useId, useLayoutEffect, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { useConfirm } from '../layout/ConfirmProvider.jsx';
import { discardQuestion, heldKinds, holdsAny } from './unsavedLayers.js';

const UnsavedWorkContext = createContext(undefined);
const NONE = Object.freeze([]);

// The one owner of the author's unsaved work in the sidebar. Every layer
// that holds edits the page does not have yet (a block form, the
// interactions editor's working copy, the wizard, the action and step
// editors) tells it, while it is shown, whether it holds any
// (useUnsavedLayer); every way out that would drop layers asks it
// (askBeforeDropping), and it asks the author first when one of them holds
// edits, or lets the way out go on at once.
//   held                 the kinds of the layers holding edits now (drawn)
//   holds(kinds)         whether one of those kinds holds edits, as of now
//   askBeforeDropping(kinds, then, {question, onKeep})
//                        runs `then` at once when none of the kinds holds
//                        edits; otherwise asks `question` (the discard
//                        question unless given) and runs `then` on "Yes",
//                        `onKeep` on "No"
export function UnsavedWorkProvider({ t, children }) {
  const openConfirm = useConfirm();
  const layers = useRef(new Map());
  const [held, setHeld] = useState(NONE);

  const changed = useCallback(() => {
    const now = heldKinds(layers.current);
    setHeld((before) => (before.join() === now.join() ? before : now));
  }, []);
  const register = useCallback(
    (id, kind, holds) => {
      layers.current.set(id, { kind, holds });
      changed();
    },
    [changed],
  );
  const unregister = useCallback(
    (id) => {
      layers.current.delete(id);
      changed();
    },
    [changed],
  );
  const holds = useCallback((kinds) => holdsAny(heldKinds(layers.current), kinds), []);
  const askBeforeDropping = useCallback(
    /**
     * @param {readonly string[]} kinds
     * @param {() => void} then
     * @param {{question?: {title: string, message: string}, onKeep?: () => void}} [options]
     */
    (kinds, then, { question, onKeep } = {}) => {
      if (!holds(kinds)) {
        then();
        return;
      }
      openConfirm({ ...(question ?? discardQuestion(t)), onConfirm: then, onCancel: onKeep });
    },
    [holds, openConfirm, t],
  );

  const value = useMemo(
    () => ({ held, holds, askBeforeDropping, register, unregister }),
    [held, holds, askBeforeDropping, register, unregister],
  );
  return <UnsavedWorkContext.Provider value={value}>{children}</UnsavedWorkContext.Provider>;
}

UnsavedWorkProvider.propTypes = {
  t: PropTypes.func.isRequired,
  children: PropTypes.node,
};

export const useUnsavedWork = createAccessor(UnsavedWorkContext, 'useUnsavedWork');

// Tells the owner, while the caller is shown, whether its layer of `kind`
// holds edits the page does not have.
export function useUnsavedLayer(kind, holds) {
  const { register, unregister } = useUnsavedWork();
  const id = useId();
  const flag = Boolean(holds);
  useLayoutEffect(() => {
    register(id, kind, flag);
  }, [register, id, kind, flag]);
  useLayoutEffect(() => () => unregister(id), [unregister, id]);
}
