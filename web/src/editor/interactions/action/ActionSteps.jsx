import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Checkbox from '@mui/material/Checkbox';
import FormControlLabel from '@mui/material/FormControlLabel';
import Typography from '@mui/material/Typography';
import AddIcon from '@mui/icons-material/Add';
import { PreviewRequests } from '../../../shared/messages.js';
import { shownMarkerId as markerOf } from '../interactionRecords.js';
import { StepEditor } from './StepEditor.jsx';
import { StepsTable } from './StepsTable.jsx';

const NEW_STEP = Object.freeze({ command: '', params: {} });

// The chosen action's steps: the table with its operations and "Run steps
// concurrently", or the step editor while one is open.
export function ActionSteps({ t, interaction, chosen, zoomSeries, send, openConfirm, onEditingChange }) {
  const [editor, setEditor] = useState(null);
  const action = interaction.getActionData();
  const steps = Array.isArray(action.steps) ? action.steps : [];
  const webmapId = interaction.webmapId;

  useEffect(() => onEditingChange(editor !== null), [editor, onEditingChange]);
  useEffect(() => () => onEditingChange(false), [onEditingChange]);

  const addStep = () => setEditor({ index: -1, step: NEW_STEP });
  const editStep = (index) => {
    const step = steps[index];
    const markerId = markerOf(step);
    if (markerId) PreviewRequests.highlightMarker(send, { id: webmapId, markerId });
    setEditor({ index, step });
  };
  const deleteStep = (index) =>
    openConfirm({
      title: t('interactions.step.delete.title', 'Delete Step'),
      message: t('interactions.step.delete.message', 'Are you sure you want to delete step {number}?', {
        number: index + 1,
      }),
      onConfirm: () => {
        const markerId = markerOf(steps[index]);
        if (markerId) PreviewRequests.removeMarker(send, { id: webmapId, markerId });
        interaction.deleteStep(index);
      },
    });
  // The step editor takes its own ghost and highlight away as it goes.
  const closeEditor = () => setEditor(null);
  const saveStep = (step) => interaction.saveStep(editor.index, step, closeEditor);

  if (editor) {
    return (
      <StepEditor
        key={editor.index}
        t={t}
        step={editor.step}
        interaction={interaction}
        zoomSeries={zoomSeries}
        send={send}
        onSave={saveStep}
        onClose={closeEditor}
      />
    );
  }
  if (!chosen) return null;
  const addButton = (
    <Button variant="contained" size="small" startIcon={<AddIcon />} onClick={addStep} data-testid="step-add">
      {t('interactions.step.add', 'Add Step')}
    </Button>
  );
  if (steps.length === 0) {
    return (
      <Box sx={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
        <Typography>{t('interactions.action.no_steps', 'No steps defined.')}</Typography>
        {addButton}
      </Box>
    );
  }
  return (
    <>
      <StepsTable
        t={t}
        steps={steps}
        stepCommands={interaction.stepCommands}
        onEdit={editStep}
        onMoveUp={interaction.moveStepUp}
        onMoveDown={interaction.moveStepDown}
        onDelete={deleteStep}
      />
      <Box sx={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
        <FormControlLabel
          label={t('interactions.action.concurrent', 'Run steps concurrently')}
          disabled={steps.length < 2}
          control={
            <Checkbox
              checked={Boolean(action.concurrent)}
              onChange={(_event, checked) => interaction.setActionConcurrent(checked)}
              inputProps={{ 'data-testid': 'action-concurrent' }}
            />
          }
        />
        {addButton}
      </Box>
    </>
  );
}

ActionSteps.propTypes = {
  t: PropTypes.func.isRequired,
  interaction: PropTypes.object.isRequired,
  chosen: PropTypes.string.isRequired,
  zoomSeries: PropTypes.arrayOf(PropTypes.number).isRequired,
  send: PropTypes.func.isRequired,
  openConfirm: PropTypes.func.isRequired,
  onEditingChange: PropTypes.func.isRequired,
};
