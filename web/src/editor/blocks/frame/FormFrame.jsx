import { startTransition, useCallback, useEffect, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { useForm } from 'react-hook-form';
import Box from '@mui/material/Box';
import Slide from '@mui/material/Slide';
import Stack from '@mui/material/Stack';
import { useFormState } from '../FormStateProvider.jsx';
import { useOpenForm } from './OpenFormContext.jsx';
import { FormTitleBar } from './FormTitleBar.jsx';
import { MarkdownTips } from './MarkdownTips.jsx';
import { SubmitRow } from './SubmitRow.jsx';
import { belongsToCurrentBlock, effectivelyDirty, sharedDirty, submitButtonState } from './frameRules.js';
import { useInteractionsSaved } from './useInteractionsSaved.js';
import { useUnsavedLayer } from '../../unsaved/UnsavedWorkProvider.jsx';
import { Layer } from '../../unsaved/unsavedLayers.js';
import { log } from '../../../shared/log.js';

const allowClose = () => true;
const nothing = () => {};
/**
 * @typedef {object} SubmitOptions
 * @property {string} [label]
 * @property {boolean} [keepOpen]
 * @property {boolean} [auto]
 * @property {boolean} [autoSubmitted]
 * @property {boolean} [isSubmitting]
 * @property {boolean} [disabled]
 */
/** @type {SubmitOptions} */
const NO_SUBMIT_OPTIONS = Object.freeze({});

// The frame every block form draws through: title bar, fields, submit button
// and tips; it owns the field state and reports unsaved changes. What the
// block view knows of the open form (its stored values, edit mode, closing,
// the interactions reports) comes from OpenFormProvider.
//   children({control, errors, getValues, register, setValue, trigger,
//     watch, isValid}): the form's fields
//   onSubmit(values, edit, keepOpen): the form's own submit, by default the
//     block view's
//   beforeClose(): whether the close button may close the form
//   onInit(setValue): once, after the first drawing
//   ignoreDirty: the submit button does not wait for a change
//   submit: the submit button: {label, keepOpen (the form stays open after a
//     submit), auto (the form submits by itself), autoSubmitted,
//     isSubmitting, disabled}
/**
 * @param {{title?: string, defaultValues: object, children: Function,
 *   onSubmit?: Function, beforeClose?: () => boolean, onInit?: (setValue: Function) => void,
 *   ignoreDirty?: boolean, showTips?: boolean, leftButton?: import('react').ReactNode,
 *   submit?: SubmitOptions}} props
 */
export function FormFrame({
  title = '',
  defaultValues,
  children,
  onSubmit,
  beforeClose = allowClose,
  onInit = nothing,
  ignoreDirty = false,
  showTips = true,
  leftButton = null,
  submit: submitOptions = NO_SUBMIT_OPTIONS,
}) {
  const openForm = useOpenForm();
  const {
    t,
    formValues = {},
    edit = false,
    close = nothing,
    closeForm = nothing,
    hasError = false,
    interactionsSaved = null,
    setInteractionsSaved = nothing,
    interactionsMode = false,
    interactionsHaveChanges = false,
    openLink,
  } = openForm;
  const submitTo = onSubmit ?? openForm.onSubmit ?? nothing;
  const {
    label: submitLabel,
    keepOpen: keepOpenOnSubmit = false,
    auto: autoSubmit = false,
    autoSubmitted = false,
    isSubmitting = false,
    disabled: shouldDisable = false,
  } = submitOptions;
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
  useUnsavedLayer(Layer.form, ownsSharedState && (fieldsDirty || savedInteractions));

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
      submitTo(values, edit, keepOpenOnSubmit);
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
    [edit, keepOpenOnSubmit, closeForm, close, submitTo, reset, setIsDirty, clearSavedInteractions],
  );
  const submitInvalid = useCallback((fieldErrors) => log.error('Form validation failed:', fieldErrors), []);
  const submitForm = useCallback(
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
        onSubmit={submitForm}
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
  title: PropTypes.node,
  defaultValues: PropTypes.object.isRequired,
  children: PropTypes.func.isRequired,
  onSubmit: PropTypes.func,
  beforeClose: PropTypes.func,
  onInit: PropTypes.func,
  ignoreDirty: PropTypes.bool,
  showTips: PropTypes.bool,
  leftButton: PropTypes.node,
  submit: PropTypes.shape({
    label: PropTypes.string,
    keepOpen: PropTypes.bool,
    auto: PropTypes.bool,
    autoSubmitted: PropTypes.bool,
    isSubmitting: PropTypes.bool,
    disabled: PropTypes.bool,
  }),
};
