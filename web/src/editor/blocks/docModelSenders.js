import { startTransition } from 'react';
import { ModelRequests } from '../../shared/messages.js';
import { TimingMarks, markMoment } from '../timing/timingMarks.js';

// The two block senders to the document model. `sendToModel` is the message
// broker's sender; `setFormValues` the form state's; `convertFormValues` the
// block registry's.
export function createDocModelSenders({ sendToModel, mediaManager, blockTypes, convertFormValues, setFormValues }) {
  return {
    submitToDocModel(values, asEdit) {
      if (asEdit) markMoment(TimingMarks.editRequest);
      const block = convertFormValues(values, blockTypes);
      sendToModel(asEdit ? ModelRequests.editBlock(block) : ModelRequests.addBlock(block));
      startTransition(() => setFormValues(mediaManager.stripBlock(block)));
    },
    removeBlock(id) {
      sendToModel(ModelRequests.removeBlock(id));
    },
  };
}

// The workspace's submit: closes the sidebar for a submit that is to close
// (by default an addition) unless the form stays open, then sends the block.
export function createBlockSubmit({ closeSidebar, submitToDocModel }) {
  return (values, asEdit, keepOpen = false, close = !asEdit) => {
    if (close && !keepOpen) closeSidebar();
    submitToDocModel(values, asEdit);
  };
}
