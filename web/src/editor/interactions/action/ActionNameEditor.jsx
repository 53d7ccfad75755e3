import { useState } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Stack from '@mui/material/Stack';
import TextField from '@mui/material/TextField';
import { EditorCard } from './EditorCard.jsx';
import { nameInUse } from './actionChoice.js';
import { log } from '../../../shared/log.js';
import { useUnsavedLayer, useUnsavedWork } from '../../unsaved/UnsavedWorkProvider.jsx';
import { Drops, Layer, stepDiscardQuestion } from '../../unsaved/unsavedLayers.js';

// Names a new action or renames the chosen one. onSaved(id) after a save;
// onClose() once its Close has dropped a typed name (after the question).
export function ActionNameEditor({ t, interaction, mode, onSaved, onClose }) {
  const creating = mode === 'create';
  const [opened] = useState(() => (creating ? '' : (interaction.getActionData().name ?? '')));
  const [text, setText] = useState(opened);
  const [duplicate, setDuplicate] = useState(false);
  const work = useUnsavedWork();
  useUnsavedLayer(Layer.actionName, text !== opened);
  const close = () => work.askBeforeDropping(Drops.actionName, onClose, { question: stepDiscardQuestion(t) });

  const save = () => {
    const name = text.trim();
    if (name === '') log.warn('[handleSaveAction] Action name is blank');
    if (nameInUse(interaction.actions, name)) {
      setDuplicate(true);
      return;
    }
    const active = interaction.getActionData();
    const record = creating ? { name, steps: [] } : { ...active, name };
    const id = interaction.saveAction(record);
    interaction.setTriggerAction(id);
    interaction.setActiveAction(name, record.steps ?? [], Boolean(record.concurrent));
    onSaved(id);
  };

  return (
    <EditorCard
      t={t}
      title={creating ? t('interactions.action.create', 'Create Action') : t('interactions.action.edit', 'Edit Action')}
      onClose={close}
      testId="action-name-editor"
    >
      <Stack spacing={1}>
        <TextField
          size="small"
          fullWidth
          autoFocus
          label={t('interactions.action.name', 'Action Name')}
          value={text}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            if (/\S/.test(text) && !duplicate) save();
          }}
          inputProps={{ 'data-testid': 'action-name-field' }}
        />
        {duplicate && (
          <Alert severity="warning">
            {t('interactions.action.name.duplicate', 'Action name already in use, please choose another name.')}
          </Alert>
        )}
        <Box sx={{ display: 'flex', justifyContent: 'flex-end' }}>
          <Button variant="contained" size="small" disabled={duplicate} onClick={save} data-testid="action-name-save">
            {t('common.save', 'Save')}
          </Button>
        </Box>
      </Stack>
    </EditorCard>
  );
}

ActionNameEditor.propTypes = {
  t: PropTypes.func.isRequired,
  interaction: PropTypes.object.isRequired,
  mode: PropTypes.oneOf(['create', 'edit']).isRequired,
  onSaved: PropTypes.func.isRequired,
  onClose: PropTypes.func.isRequired,
};
