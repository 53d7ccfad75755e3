import { Suspense, memo } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { useFormState } from './FormStateProvider.jsx';
import { AddBlockList } from './list/AddBlockList.jsx';
import { useBlockRegistry } from './BlockRegistryProvider.jsx';
import { OpenFormProvider } from './frame/OpenFormContext.jsx';
import { PartLoading } from '../app/lazyPart.jsx';

// The open block type's form; it reads what it needs of the open form with
// useOpenForm, and draws again only when that or its own state changes.
/** @param {{form: string, blockTypes: Record<string, string>}} props */
function FormOfType({ form, blockTypes }) {
  const Form = useBlockRegistry().formFor(form, blockTypes);
  return Form ? <Form /> : null;
}

FormOfType.propTypes = {
  form: PropTypes.string.isRequired,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
};

const OpenForm = memo(FormOfType);

// The sidebar's block content: the Add Block list while no form is open,
// otherwise the open block type's form. While the interactions editor shows,
// the form stays mounted but hidden and `interactionsPanel` takes its place.
// Forms and the interactions editor load apart: each has its own boundary, so
// that one loading never hides the other.
export function BlockView({
  view,
  definition,
  blockTypes,
  featureType,
  interactionsPanel = null,
  t,
  closeSidebar,
  onSubmit,
  removeBlock,
  browseFile,
  fileExists,
  mediaManager,
  enterInteractions,
  interactionsMode: shown = false,
  interactionsHaveChanges = false,
  openLink,
}) {
  const { currentBlockId } = useFormState();
  const { blockForm, formValues, editMode, chooseCard, close, closeForm } = view;
  const interactionsMode = Boolean(shown);

  // The interactions editor keeps its place whether a form lies under it or
  // not: a form that goes (its block removed, say) leaves the wizard where
  // it is, its step editors with it.
  const panel = interactionsMode && <Suspense fallback={<PartLoading />}>{interactionsPanel}</Suspense>;
  if (!blockForm) {
    return (
      <>
        {!interactionsMode && (
          <AddBlockList
            definition={definition}
            blockTypes={blockTypes}
            onChoose={chooseCard}
            onClose={closeSidebar}
            t={t}
          />
        )}
        {panel}
      </>
    );
  }
  return (
    <>
      <Box sx={{ display: interactionsMode ? 'none' : 'block' }}>
        <OpenFormProvider
          t={t}
          blockType={blockTypes}
          featureType={featureType}
          formValues={formValues}
          edit={editMode}
          close={close}
          closeForm={closeForm}
          onSubmit={onSubmit}
          removeBlock={removeBlock}
          browseFile={browseFile}
          fileExists={fileExists}
          mediaManager={mediaManager}
          hasError={view.hasError}
          setHasError={view.setHasError}
          onServerError={view.onServerError}
          enterInteractions={enterInteractions}
          interactionsSaved={view.interactionsSaved}
          setInteractionsSaved={view.setInteractionsSaved}
          interactionsMode={interactionsMode}
          interactionsHaveChanges={Boolean(interactionsHaveChanges)}
          openLink={openLink}
        >
          <Suspense fallback={<PartLoading />}>
            <OpenForm key={`${blockForm}:${currentBlockId ?? 'new'}`} form={blockForm} blockTypes={blockTypes} />
          </Suspense>
        </OpenFormProvider>
      </Box>
      {panel}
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
    interactionsSaved: PropTypes.string,
    setInteractionsSaved: PropTypes.func,
  }).isRequired,
  definition: PropTypes.object,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
  featureType: PropTypes.objectOf(PropTypes.string),
  interactionsPanel: PropTypes.node,
  closeSidebar: PropTypes.func.isRequired,
  onSubmit: PropTypes.func.isRequired,
  removeBlock: PropTypes.func,
  browseFile: PropTypes.func,
  fileExists: PropTypes.func,
  mediaManager: PropTypes.object,
  enterInteractions: PropTypes.func,
  interactionsMode: PropTypes.bool,
  interactionsHaveChanges: PropTypes.bool,
  openLink: PropTypes.func,
  t: PropTypes.func.isRequired,
};
