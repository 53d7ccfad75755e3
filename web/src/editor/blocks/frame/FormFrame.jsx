import { startTransition, useCallback, useEffect, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { useForm } from 'react-hook-form';
import Box from '@mui/material/Box';
import Slide from '@mui/material/Slide';
import Stack from '@mui/material/Stack';
import { useFormState } from '../FormStateProvider.jsx';
import { FormTitleBar } from './FormTitleBar.jsx';
import { MarkdownTips } from './MarkdownTips.jsx';
import { SubmitRow } from './SubmitRow.jsx';
import { belongsToCurrentBlock, effectivelyDirty, sharedDirty, submitButtonState } from './frameRules.js';
import { useInteractionsSaved } from './useInteractionsSaved.js';

const allowClose = () => true;
const nothing = () => {};

// The frame every block form draws through: title bar, fields, submit button
// and tips; it owns the field state and reports unsaved changes.
export function FormFrame(props) {
  const {
    t,
    title = '',
    defaultValues,
    children,
    formValues = {},
    edit = false,
    close = nothing,
    closeForm = nothing,
    onSubmit = nothing,
    beforeClose = allowClose,
    ignoreDirty = false,
    keepOpenOnSubmit = false,
    onInit = nothing,
    showTips = true,
    leftButton = null,
    submitLabel,
    shouldDisable = false,
    autoSubmit = false,
    autoSubmitted = false,
    isSubmitting = false,
    hasError = false,
    interactionsSaved = false,
    setInteractionsSaved = nothing,
    interactionsMode = false,
    interactionsHaveChanges = false,
    openLink,
  } = props;
  const { currentBlockId, setIsDirty } = useFormState();
  const form = useForm({ defaultValues: { id: formValues?.id ?? '', ...defaultValues }, mode: 'onChange' });
  const { control, formState, getValues, handleSubmit, register, reset, setValue, trigger, watch } = form;
  const { errors, isDirty: fieldsDirty, isSubmitting: libSubmitting, touchedFields } = formState;
  const isValid = Object.keys(errors).length === 0;

  const [savedInteractions, clearSavedInteractions] = useInteractionsSaved({
    interactionsSaved,
    setInteractionsSaved,
    interactionsMode,
    formValues,
    edit,
  });
  const [succeeded, setSucceeded] = useState(false);
  const submitting = useRef(false);

  useEffect(() => {
    onInit(setValue);
    // onInit runs once, after the first drawing.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // The hidden id follows the block the document model has stored.
  const storedId = formValues?.id ?? '';
  useEffect(() => {
    if (getValues('id') !== storedId) setValue('id', storedId);
  }, [storedId, getValues, setValue]);

  const ownsSharedState = belongsToCurrentBlock({ formValues, defaultValues, currentBlockId });
  const reportedDirty = sharedDirty({ fieldsDirty, interactionsHaveChanges, interactionsSaved: savedInteractions });
  useEffect(() => {
    if (ownsSharedState) setIsDirty(reportedDirty);
  }, [ownsSharedState, reportedDirty, setIsDirty]);

  const dirty = effectivelyDirty({ ignoreDirty, fieldsDirty, interactionsSaved: savedInteractions });
  const touched = Object.keys(touchedFields).length > 0;
  useEffect(() => {
    if (succeeded && touched && dirty) setSucceeded(false);
  }, [succeeded, touched, dirty]);

  const submitValid = useCallback(
    (values) => {
      if (!edit && !keepOpenOnSubmit) {
        closeForm();
        close();
      }
      onSubmit(values, edit, keepOpenOnSubmit);
      // The form redraws in slices, so that the model's answer to the
      // submitted block is not kept waiting for it.
      startTransition(() => {
        if (edit || keepOpenOnSubmit) {
          reset(values);
          setIsDirty(false);
        }
        clearSavedInteractions();
        setSucceeded(true);
      });
    },
    [edit, keepOpenOnSubmit, closeForm, close, onSubmit, reset, setIsDirty, clearSavedInteractions],
  );
  const submitInvalid = useCallback((fieldErrors) => console.error('Form validation failed:', fieldErrors), []);
  const submit = useCallback(
    async (event) => {
      event?.preventDefault?.();
      if (submitting.current) return;
      submitting.current = true;
      try {
        await handleSubmit(submitValid, submitInvalid)();
      } finally {
        submitting.current = false;
      }
    },
    [handleSubmit, submitValid, submitInvalid],
  );

  const onClose = () => {
    if (!beforeClose()) return;
    closeForm();
    if (edit) close();
  };

  const button = submitButtonState({
    t,
    edit,
    dirty,
    isValid,
    hasFieldErrors: !isValid,
    hasError,
    formValues,
    autoSubmit,
    autoSubmitted,
    isSubmitting,
    libSubmitting,
    shouldDisable,
    submitLabel,
    succeeded,
  });

  return (
    <Slide direction="right" in appear={!edit} timeout={edit ? 0 : undefined}>
      <Box
        component="form"
        noValidate
        onSubmit={submit}
        sx={{ mb: '0.5rem' }}
        data-block-form={defaultValues?.type ?? ''}
      >
        <FormTitleBar t={t} title={title} onClose={onClose} />
        <input type="hidden" {...register('id')} />
        <Stack spacing={1} sx={{ px: 1.5, pt: 1 }}>
          {children({ control, errors, getValues, register, setValue, trigger, watch, isValid })}
          <SubmitRow leftButton={leftButton} button={button} />
        </Stack>
        {showTips && (
          <Box sx={{ px: 1.5, pt: 1 }}>
            <MarkdownTips t={t} openLink={openLink} />
          </Box>
        )}
      </Box>
    </Slide>
  );
}

FormFrame.propTypes = {
  t: PropTypes.func.isRequired,
  title: PropTypes.node,
  defaultValues: PropTypes.object.isRequired,
  children: PropTypes.func.isRequired,
  formValues: PropTypes.object,
  edit: PropTypes.bool,
  close: PropTypes.func,
  closeForm: PropTypes.func,
  onSubmit: PropTypes.func,
  beforeClose: PropTypes.func,
  ignoreDirty: PropTypes.bool,
  keepOpenOnSubmit: PropTypes.bool,
  onInit: PropTypes.func,
  showTips: PropTypes.bool,
  leftButton: PropTypes.node,
  submitLabel: PropTypes.string,
  shouldDisable: PropTypes.bool,
  autoSubmit: PropTypes.bool,
  autoSubmitted: PropTypes.bool,
  isSubmitting: PropTypes.bool,
  hasError: PropTypes.bool,
  interactionsSaved: PropTypes.bool,
  setInteractionsSaved: PropTypes.func,
  interactionsMode: PropTypes.bool,
  interactionsHaveChanges: PropTypes.bool,
  openLink: PropTypes.func,
};
