import { createContext, useState } from 'react';
import PropTypes from 'prop-types';
import equal from 'fast-deep-equal';
import { createAccessor } from '../../context/accessors.js';

const OpenFormContext = createContext(undefined);

// Two descriptions of the open form that draw the same: the stored values
// compared by content (the document model answers with a fresh copy of an
// unchanged block), everything else by identity.
function sameForm(a, b) {
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => (key === 'formValues' ? equal(a[key], b[key]) : Object.is(a[key], b[key])));
}

// What the block view tells the open block form and its frame (read with
// useOpenForm):
//   t
//   blockType, featureType   the configured type identifiers by role
//   formValues               the stored block, {} for a new one
//   edit                     whether a stored block is being edited
//   close                    closes the form and, in edit mode, the sidebar
//   closeForm                closes the form only
//   onSubmit(values, edit, keepOpen, closeAfter?)  sends the block
//   removeBlock(id)          removes a block the form added by itself
//   browseFile(title, filters), fileExists(path), mediaManager
//   hasError, setHasError, onServerError(error, address)  a map server's failure
//   enterInteractions(mapId, blockId, layers, zoomSeries)
//   interactionsSaved, setInteractionsSaved, interactionsMode,
//     interactionsHaveChanges   the interactions editor's reports (the first:
//                               the id of the block whose interactions were
//                               saved, or null)
//   openLink?                the Markdown tips' link opener
// The value keeps its identity while nothing in it changes, so that the form
// does not draw again whenever the editor around it does.
export function OpenFormProvider({ children, ...form }) {
  const [value, setValue] = useState(form);
  const current = sameForm(value, form) ? value : form;
  if (current !== value) setValue(current);
  return <OpenFormContext.Provider value={current}>{children}</OpenFormContext.Provider>;
}

OpenFormProvider.propTypes = {
  children: PropTypes.node,
  t: PropTypes.func.isRequired,
  blockType: PropTypes.objectOf(PropTypes.string),
  featureType: PropTypes.objectOf(PropTypes.string),
  formValues: PropTypes.object,
  edit: PropTypes.bool,
  close: PropTypes.func,
  closeForm: PropTypes.func,
  onSubmit: PropTypes.func,
  removeBlock: PropTypes.func,
  browseFile: PropTypes.func,
  fileExists: PropTypes.func,
  mediaManager: PropTypes.object,
  hasError: PropTypes.bool,
  setHasError: PropTypes.func,
  onServerError: PropTypes.func,
  enterInteractions: PropTypes.func,
  interactionsSaved: PropTypes.string,
  setInteractionsSaved: PropTypes.func,
  interactionsMode: PropTypes.bool,
  interactionsHaveChanges: PropTypes.bool,
  openLink: PropTypes.func,
};

export const useOpenForm = createAccessor(OpenFormContext, 'useOpenForm');
