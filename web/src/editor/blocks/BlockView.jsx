import { Suspense, memo } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import equal from 'fast-deep-equal';
import { useFormState } from './FormStateProvider.jsx';
import { AddBlockList } from './list/AddBlockList.jsx';
import { useBlockRegistry } from './BlockRegistryProvider.jsx';
import { blockFormPropTypes } from './forms/formProps.js';
import { OpenFormProvider } from './frame/OpenFormContext.jsx';
import { PartLoading } from '../app/lazyPart.jsx';

// Props compared by value before the open form is drawn again.
const REDRAW_KEYS = [
  'form',
  'formValues',
  'edit',
  'onSubmit',
  't',
  'enterInteractions',
  'hasError',
  'interactionsSaved',
  'interactionsMode',
  'interactionsHaveChanges',
];

function OpenForm(props) {
  const Form = useBlockRegistry().formFor(props.form, props.blockType);
  return Form ? <Form {...props} /> : null;
}

OpenForm.propTypes = {
  form: PropTypes.string.isRequired,
  blockType: PropTypes.objectOf(PropTypes.string).isRequired,
};

const MemoForm = memo(OpenForm, (prev, next) => REDRAW_KEYS.every((key) => equal(prev[key], next[key])));

// The sidebar's block content: the Add Block list while no form is open,
// otherwise the open block type's form. While the interactions editor shows,
// the form stays mounted but hidden and `interactionsPanel` takes its place.
// Forms and the interactions editor load apart: each has its own boundary, so
// that one loading never hides the other.
export function BlockView({ view, definition, blockTypes, featureType, interactionsPanel = null, ...services }) {
  const { currentBlockId } = useFormState();
  const { blockForm, formValues, editMode, chooseCard, close, closeForm } = view;
  const interactionsMode = Boolean(services.interactionsMode);

  if (!blockForm) {
    if (interactionsMode) return <Suspense fallback={<PartLoading />}>{interactionsPanel}</Suspense>;
    return (
      <AddBlockList
        definition={definition}
        blockTypes={blockTypes}
        onChoose={chooseCard}
        onClose={services.closeSidebar}
        t={services.t}
      />
    );
  }
  return (
    <>
      <Box sx={{ display: interactionsMode ? 'none' : 'block' }}>
        <OpenFormProvider
          t={services.t}
          formValues={formValues}
          edit={editMode}
          close={close}
          closeForm={closeForm}
          onSubmit={services.onSubmit}
          hasError={view.hasError}
          interactionsSaved={view.interactionsSaved}
          setInteractionsSaved={view.setInteractionsSaved}
          interactionsMode={services.interactionsMode}
          interactionsHaveChanges={services.interactionsHaveChanges}
          openLink={services.openLink}
        >
          <Suspense fallback={<PartLoading />}>
            <MemoForm
              key={`${blockForm}:${currentBlockId ?? 'new'}`}
              {...services}
              blockType={blockTypes}
              featureType={featureType}
              form={blockForm}
              formValues={formValues}
              edit={editMode}
              close={close}
              closeForm={closeForm}
              hasError={view.hasError}
              setHasError={view.setHasError}
              onServerError={view.onServerError}
              interactionsSaved={view.interactionsSaved}
              setInteractionsSaved={view.setInteractionsSaved}
            />
          </Suspense>
        </OpenFormProvider>
      </Box>
      {interactionsMode && <Suspense fallback={<PartLoading />}>{interactionsPanel}</Suspense>}
    </>
  );
}

BlockView.propTypes = {
  view: PropTypes.shape({
    blockForm: PropTypes.string.isRequired,
    formValues: PropTypes.object.isRequired,
    editMode: PropTypes.bool.isRequired,
    chooseCard: PropTypes.func.isRequired,
    close: PropTypes.func.isRequired,
    closeForm: PropTypes.func.isRequired,
    hasError: PropTypes.bool,
    setHasError: PropTypes.func,
    onServerError: PropTypes.func,
    interactionsSaved: PropTypes.bool,
    setInteractionsSaved: PropTypes.func,
  }).isRequired,
  definition: PropTypes.object,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
  featureType: PropTypes.objectOf(PropTypes.string),
  interactionsPanel: PropTypes.node,
  closeSidebar: PropTypes.func.isRequired,
  onSubmit: PropTypes.func.isRequired,
  ...Object.fromEntries(
    [
      'removeBlock',
      'browseFile',
      'fileExists',
      'mediaManager',
      'sendDataToPreview',
      'enterInteractions',
      'interactionsMode',
      'interactionsHaveChanges',
      'setSnackbarError',
      'setSnackbarMessage',
      't',
    ].map((key) => [key, blockFormPropTypes[key]]),
  ),
};
