import { useEffect, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import equal from 'fast-deep-equal';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Divider from '@mui/material/Divider';
import FormControl from '@mui/material/FormControl';
import InputLabel from '@mui/material/InputLabel';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import Stack from '@mui/material/Stack';
import { PreviewRequests } from '../../../shared/messages.js';
import { useLatest } from '../../hooks/useLatest.js';
import { shownMarkerId } from '../interactionRecords.js';
import { markerRecordOf } from '../previewMessages.js';
import { EditorCard } from './EditorCard.jsx';
import { StepParams } from './StepParams.jsx';
import { commandOptions, markerLeftBySave, tidyStep, withCommand, withMarkerId } from './stepEditing.js';
import { hasUsableCoordinates, withTidyCoordinates } from './stepCoordinates.js';
import { useUnsavedLayer, useUnsavedWork } from '../../unsaved/UnsavedWorkProvider.jsx';
import { Drops, Layer, stepDiscardQuestion } from '../../unsaved/unsavedLayers.js';

// Edits one step on a working copy: its command and the command's
// parameters. onSave(step) hands the working step on; onClose() closes.
// The owner of the unsaved work is told while the working step holds
// changes, so that every way out of the wizard asks first. However the
// editor goes, the preview loses the highlight of the marker it edited and
// the ghost marker it placed (a stored marker it moved goes back); a save
// keeps the ghost when the saved step shows it, and takes it away when it
// does not, as it takes away the stored marker of a step that no longer
// shows it.
export function StepEditor({ t, step, interaction, zoomSeries, send, onSave, onClose }) {
  const newMarkerId = () => interaction.genMarkerId(interaction.actions);
  // The step as opened, given the marker id a show-marker step needs: only
  // what the author does from here on is a change.
  const [opened] = useState(() => withMarkerId(step, newMarkerId));
  const [working, setWorking] = useState(opened);
  const ghost = useRef(null);
  const changed = !equal(tidyStep(working), tidyStep(opened));
  const savable = changed && hasUsableCoordinates(working);
  const options = commandOptions(
    interaction.stepCommands,
    interaction.mapLayers,
    t('interactions.step.no-layers', '(no layers)'),
  );

  const work = useUnsavedWork();
  useUnsavedLayer(Layer.step, changed);
  const leaving = useLatest({ send, webmapId: interaction.webmapId });
  useEffect(
    () => () => {
      const { send: sendNow, webmapId } = leaving.current;
      const edited = shownMarkerId(step);
      if (edited) PreviewRequests.unhighlightMarker(sendNow, { id: webmapId, markerId: edited });
      const placed = ghost.current;
      ghost.current = null;
      if (placed) {
        PreviewRequests.removeMarker(sendNow, { id: webmapId, markerId: placed });
        // A stored marker that was moved goes back where its step puts it.
        if (placed === edited) {
          PreviewRequests.restoreMarkers(sendNow, { id: webmapId, markers: [markerRecordOf(step)] });
        }
      }
    },
    // Runs once, as the editor goes.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );

  const close = () => work.askBeforeDropping(Drops.stepEditor, onClose, { question: stepDiscardQuestion(t) });
  const save = () => {
    const saved = withTidyCoordinates(tidyStep(working));
    const placed = ghost.current;
    ghost.current = null;
    const id = interaction.webmapId;
    if (placed && shownMarkerId(saved) !== placed) PreviewRequests.removeMarker(send, { id, markerId: placed });
    const left = markerLeftBySave({
      opened: step,
      saved,
      activeAction: interaction.getActionData(),
      actions: interaction.actions,
      webmapId: id,
      named: interaction.getTriggerData().action,
    });
    if (left && left !== placed) PreviewRequests.removeMarker(send, { id, markerId: left });
    onSave(saved);
  };

  const label = t('interactions.step.command', 'Command');
  return (
    <EditorCard
      t={t}
      title={step.command ? t('interactions.step.edit', 'Edit Step') : t('interactions.step.create', 'Create Step')}
      onClose={close}
      testId="step-editor"
    >
      <Stack spacing={1}>
        <FormControl fullWidth size="small">
          <InputLabel id="step-command-label">{label}</InputLabel>
          <Select
            id="step-command"
            labelId="step-command-label"
            label={label}
            value={options.some((option) => option.value === working.command) ? working.command : ''}
            onChange={(event) => setWorking((current) => withCommand(opened, current, event.target.value, newMarkerId))}
          >
            {options.map((option) => (
              <MenuItem key={option.value} value={option.value} disabled={option.disabled} data-command={option.value}>
                {option.label}
              </MenuItem>
            ))}
          </Select>
        </FormControl>
        {working.command && (
          <>
            <Divider />
            <StepParams
              t={t}
              original={opened}
              working={working}
              setWorking={setWorking}
              interaction={interaction}
              zoomSeries={zoomSeries}
              send={send}
              ghost={ghost}
            />
          </>
        )}
        <Box sx={{ display: 'flex', justifyContent: 'flex-end' }}>
          <Button variant="contained" size="small" disabled={!savable} onClick={save} data-testid="step-save">
            {t('common.save', 'Save')}
          </Button>
        </Box>
      </Stack>
    </EditorCard>
  );
}

StepEditor.propTypes = {
  t: PropTypes.func.isRequired,
  step: PropTypes.object.isRequired,
  interaction: PropTypes.object.isRequired,
  zoomSeries: PropTypes.arrayOf(PropTypes.number).isRequired,
  send: PropTypes.func.isRequired,
  onSave: PropTypes.func.isRequired,
  onClose: PropTypes.func.isRequired,
};
