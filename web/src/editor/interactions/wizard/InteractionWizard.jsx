import { useCallback, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Slide from '@mui/material/Slide';
import Stack from '@mui/material/Stack';
import Step from '@mui/material/Step';
import StepLabel from '@mui/material/StepLabel';
import Stepper from '@mui/material/Stepper';
import { FormTitleBar } from '../../blocks/frame/FormTitleBar.jsx';
import { ActionStep } from '../action/ActionStep.jsx';
import { useUnsavedLayer, useUnsavedWork } from '../../unsaved/UnsavedWorkProvider.jsx';
import { Drops, Layer, stepDiscardQuestion } from '../../unsaved/unsavedLayers.js';
import { NameStep } from './NameStep.jsx';
import { TriggerStep } from './TriggerStep.jsx';

export const WIZARD_STEPS = Object.freeze(['Name', 'Trigger', 'Action']);

// Builds one interaction in three steps: its name, its trigger element, and
// the action it starts. What it does stays its own until Finish.
// interaction: useInteraction; done(): back to the list.
export function InteractionWizard({ t, interaction, isEdit, zoomSeries, send, openConfirm, done }) {
  const work = useUnsavedWork();
  const [step, setStep] = useState(0);
  const [editing, setEditing] = useState(false);
  const trigger = interaction.getTriggerData();
  useUnsavedLayer(Layer.wizard, interaction.hasWizardChanges());

  const canProceed = [
    () => interaction.canProceedFromType(),
    () => interaction.canProceedFromTrigger(),
    () => interaction.canProceedFromAction(editing),
  ][step]();

  // Leaving drops what the wizard did and puts the preview back to the
  // list's working copy: the markers the wizard took away come back, those
  // it added go, and the preview runs the stored actions again.
  const close = useCallback(
    () =>
      work.askBeforeDropping(Drops.wizard, () => {
        interaction.leaveWizard(send);
        interaction.syncInteractionsToPreview(send);
        done();
      }),
    [interaction, send, work, done],
  );

  const finish = () => {
    interaction.finishWizard();
    done();
  };

  const next = () => setStep((current) => Math.min(current + 1, WIZARD_STEPS.length - 1));
  // Back takes the Action step's name and step editors away.
  const back = () =>
    work.askBeforeDropping(Drops.wizardStep, () => setStep((current) => current - 1), {
      question: stepDiscardQuestion(t),
    });
  const title = isEdit ? t('interactions.edit', 'Edit Interaction') : t('interactions.add', 'Add Interaction');
  const onLast = step === WIZARD_STEPS.length - 1;

  return (
    <Slide direction="right" in appear>
      <Box data-interactions-view="wizard" data-wizard-step={WIZARD_STEPS[step]}>
        <FormTitleBar t={t} title={title} onClose={close} />
        <Stack spacing={2} sx={{ px: 1.5, pt: 1 }}>
          <Stepper activeStep={step}>
            {WIZARD_STEPS.map((label) => (
              <Step key={label}>
                <StepLabel>{label}</StepLabel>
              </Step>
            ))}
          </Stepper>
          {step === 0 && <NameStep t={t} trigger={trigger} setTriggerType={interaction.setTriggerType} onNext={next} />}
          {step === 1 && (
            <TriggerStep
              t={t}
              trigger={trigger}
              pageAnchors={interaction.pageAnchors}
              setTriggerElement={interaction.setTriggerElement}
              setTriggerOnce={interaction.setTriggerOnce}
            />
          )}
          {step === 2 && (
            <ActionStep
              t={t}
              interaction={interaction}
              zoomSeries={zoomSeries}
              send={send}
              openConfirm={openConfirm}
              setEditing={setEditing}
            />
          )}
          <Box sx={{ display: 'flex', justifyContent: 'space-between', pb: 1 }}>
            {step === 0 ? (
              <Button variant="outlined" onClick={close} data-testid="wizard-cancel">
                {t('common.cancel', 'Cancel')}
              </Button>
            ) : (
              <Button variant="outlined" onClick={back} data-testid="wizard-back">
                {t('common.back', 'Back')}
              </Button>
            )}
            {onLast ? (
              <Button variant="contained" disabled={!canProceed} onClick={finish} data-testid="wizard-finish">
                {t('common.finish', 'Finish')}
              </Button>
            ) : (
              <Button variant="contained" disabled={!canProceed} onClick={next} data-testid="wizard-next">
                {t('common.next', 'Next')}
              </Button>
            )}
          </Box>
        </Stack>
      </Box>
    </Slide>
  );
}

InteractionWizard.propTypes = {
  t: PropTypes.func.isRequired,
  interaction: PropTypes.object.isRequired,
  isEdit: PropTypes.bool.isRequired,
  zoomSeries: PropTypes.arrayOf(PropTypes.number).isRequired,
  send: PropTypes.func.isRequired,
  openConfirm: PropTypes.func.isRequired,
  done: PropTypes.func.isRequired,
};
