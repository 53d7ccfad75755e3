import { useEffect, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import FormControl from '@mui/material/FormControl';
import InputLabel from '@mui/material/InputLabel';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import Stack from '@mui/material/Stack';
import Tooltip from '@mui/material/Tooltip';
import AddIcon from '@mui/icons-material/Add';
import DeleteIcon from '@mui/icons-material/Delete';
import EditIcon from '@mui/icons-material/Edit';
import { ActionNameEditor } from './ActionNameEditor.jsx';
import { ActionSteps } from './ActionSteps.jsx';
import { actionOptions, activate, chooseAction, usedByOtherTrigger } from './actionChoice.js';
import { useUnsavedLayer, useUnsavedWork } from '../../unsaved/UnsavedWorkProvider.jsx';
import { Drops, Layer, stepDiscardQuestion } from '../../unsaved/unsavedLayers.js';

const squareSx = { minWidth: 36, width: 36, height: 36, p: 0 };

// A small square button whose tooltip is hidden while it is disabled.
function SquareButton({ title, disabled, onClick, testId, children }) {
  const button = (
    <Button
      variant="contained"
      size="small"
      sx={squareSx}
      disabled={disabled}
      onClick={onClick}
      aria-label={title}
      data-testid={testId}
    >
      {children}
    </Button>
  );
  return disabled ? button : <Tooltip title={title}>{button}</Tooltip>;
}

SquareButton.propTypes = {
  title: PropTypes.string.isRequired,
  disabled: PropTypes.bool,
  onClick: PropTypes.func.isRequired,
  testId: PropTypes.string,
  children: PropTypes.node,
};

const NAME_CLOSED = 'display';

// The wizard's third step: the action the trigger starts, chosen among the
// actions aimed at the map or created here, with its steps.
export function ActionStep({ t, interaction, zoomSeries, send, openConfirm, setEditing }) {
  const [createdId, setCreatedId] = useState(null);
  const [nameMode, setNameMode] = useState(NAME_CLOSED);
  const [stepEditing, setStepEditing] = useState(false);
  const work = useUnsavedWork();
  const remembered = useRef('');
  const trigger = interaction.getTriggerData();
  const chosen = trigger.action ?? '';
  const options = actionOptions(interaction.actions, interaction.webmapId);
  const anyAction = Object.keys(interaction.actions).length > 0;
  const nameOpen = nameMode !== NAME_CLOSED;

  useEffect(() => {
    setEditing(nameOpen || stepEditing);
  }, [nameOpen, stepEditing, setEditing]);
  useEffect(() => () => setEditing(false), [setEditing]);

  // The active action's steps and settings not stored in an action yet.
  useUnsavedLayer(Layer.action, interaction.hasActiveActionChanges());

  // The step editor belongs to the chosen action: choosing another action
  // or opening the name editor takes it away, and choosing or creating
  // another action takes the active one's unstored steps along too; each
  // after the question when what goes holds changes. The markers the
  // wizard showed for what went leave the preview.
  const dropping = (drops, then) => work.askBeforeDropping(drops, then, { question: stepDiscardQuestion(t) });
  const create = () =>
    dropping(Drops.actionChoice, () => {
      remembered.current = chosen;
      interaction.withWizardMarkers(send, () => {
        interaction.setActiveAction('', [], false);
        interaction.setTriggerAction('');
      });
      setNameMode('create');
    });
  const edit = () => dropping(Drops.stepEditor, () => setNameMode(chosen ? 'edit' : 'create'));
  const choose = (id) => {
    if (id !== chosen) {
      dropping(Drops.actionChoice, () => interaction.withWizardMarkers(send, () => chooseAction(interaction, id)));
    }
  };
  const closeName = () => {
    if (nameMode === 'create') {
      interaction.setTriggerAction(remembered.current);
      activate(interaction, remembered.current);
    }
    setNameMode(NAME_CLOSED);
  };
  const saved = (id) => {
    if (nameMode === 'create') setCreatedId(id);
    setNameMode(NAME_CLOSED);
  };
  const remove = () => {
    const action = interaction.actions[chosen];
    openConfirm({
      title: t('interactions.action.delete', 'Delete Action'),
      message: t('interactions.action.delete.confirm', "Are you sure you want to delete '{name}'?", {
        name: interaction.getActionData().name ?? action?.name ?? '',
      }),
      onConfirm: () => {
        if (createdId === chosen) setCreatedId(null);
        interaction.withWizardMarkers(send, () => {
          interaction.setTriggerAction('');
          interaction.setActiveAction('', [], false);
          interaction.deleteAction(chosen);
        });
        setNameMode(NAME_CLOSED);
      },
    });
  };

  const values = options.map((option) => option.value);
  const selectLabel = t('interactions.action.label', 'Action');
  return (
    <Stack spacing={1} data-testid="action-step">
      <Box sx={{ display: 'flex', alignItems: 'center', gap: 0.5 }}>
        <FormControl fullWidth size="small" disabled={!anyAction || nameOpen}>
          <InputLabel id="interaction-action-label">{selectLabel}</InputLabel>
          <Select
            id="interaction-action"
            labelId="interaction-action-label"
            label={selectLabel}
            value={values.includes(chosen) ? chosen : ''}
            displayEmpty
            onChange={(event) => choose(event.target.value)}
            sx={{ height: 37 }}
            MenuProps={{ PaperProps: { sx: { maxHeight: 280 } } }}
          >
            <MenuItem value="">{t('interaction.action.select-action', 'Select action ...')}</MenuItem>
            {options.map((option) => (
              <MenuItem key={option.value} value={option.value} data-action={option.value}>
                {option.label}
              </MenuItem>
            ))}
          </Select>
        </FormControl>
        <SquareButton
          title={t('interactions.action.create', 'Create action')}
          disabled={nameOpen || createdId !== null}
          onClick={create}
          testId="action-create"
        >
          <AddIcon fontSize="small" />
        </SquareButton>
        <SquareButton
          title={t('interactions.action.edit', 'Edit action')}
          disabled={nameOpen}
          onClick={edit}
          testId="action-edit"
        >
          <EditIcon fontSize="small" />
        </SquareButton>
        <SquareButton
          title={t('interactions.action.delete', 'Delete action')}
          disabled={nameOpen || !chosen || usedByOtherTrigger(interaction.triggers, chosen, interaction.getTriggerId())}
          onClick={remove}
          testId="action-delete"
        >
          <DeleteIcon fontSize="small" />
        </SquareButton>
      </Box>
      {!anyAction && !nameOpen && (
        <Alert severity="info">
          {t('interactions.actions.none', 'Create an action to define what happens when a trigger activates.')}
        </Alert>
      )}
      {nameOpen ? (
        <ActionNameEditor t={t} interaction={interaction} mode={nameMode} onSaved={saved} onClose={closeName} />
      ) : (
        <ActionSteps
          key={chosen}
          t={t}
          interaction={interaction}
          chosen={chosen}
          zoomSeries={zoomSeries}
          send={send}
          openConfirm={openConfirm}
          onEditingChange={setStepEditing}
        />
      )}
    </Stack>
  );
}

ActionStep.propTypes = {
  t: PropTypes.func.isRequired,
  interaction: PropTypes.object.isRequired,
  zoomSeries: PropTypes.arrayOf(PropTypes.number).isRequired,
  send: PropTypes.func.isRequired,
  openConfirm: PropTypes.func.isRequired,
  setEditing: PropTypes.func.isRequired,
};
