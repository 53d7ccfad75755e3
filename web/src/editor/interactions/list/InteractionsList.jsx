import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Fab from '@mui/material/Fab';
import Slide from '@mui/material/Slide';
import Stack from '@mui/material/Stack';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import AddIcon from '@mui/icons-material/Add';
import ArrowBackIcon from '@mui/icons-material/ArrowBack';
import { FormTitleBar } from '../../blocks/frame/FormTitleBar.jsx';
import { InteractionCard } from './InteractionCard.jsx';
import { listItems, shownItems } from './listItems.js';

// "Map Interactions": the map's scroll interactions, one card each, with
// Add, Back and Save.
export function InteractionsList({ t, interaction, highlighted, actions, onNew, onEdit }) {
  const blockInteractions = interaction.getBlockInteractions();
  const items = listItems({
    blockInteractions,
    pageAnchors: interaction.pageAnchors,
    triggersMissing: interaction.triggersMissing,
    highlighted,
  });
  const hasAny = items.length > 0;
  const addLabel = t('interactions.add', 'Add Interaction');
  return (
    <Slide direction="right" in appear>
      <Box data-interactions-view="list">
        <FormTitleBar t={t} title={t('interactions.title', 'Map Interactions')} onClose={actions.closeAsking} />
        <Stack spacing={1} sx={{ px: 1.5, pt: 1 }}>
          {shownItems(items).map((item) => (
            <InteractionCard key={item.id} t={t} item={item} onEdit={onEdit} onDelete={actions.remove} />
          ))}
          {hasAny ? (
            <Button variant="outlined" fullWidth onClick={onNew} aria-label={addLabel} data-testid="interaction-add">
              <AddIcon />
            </Button>
          ) : (
            <Box sx={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
              <Typography>{t('interactions.empty', 'No interactions')}</Typography>
              <Tooltip title={addLabel}>
                <Fab size="small" color="primary" onClick={onNew} aria-label={addLabel} data-testid="interaction-add">
                  <AddIcon />
                </Fab>
              </Tooltip>
            </Box>
          )}
          <Box sx={{ display: 'flex', justifyContent: 'space-between', pt: 1 }}>
            <Button
              variant="outlined"
              color="secondary"
              startIcon={<ArrowBackIcon />}
              onClick={actions.closeAsking}
              data-testid="interactions-back"
            >
              {t('common.close', 'Back')}
            </Button>
            <Button
              variant="contained"
              disabled={!interaction.hasChanges}
              onClick={actions.save}
              data-testid="interactions-save"
            >
              {t('common.save', 'Save')}
            </Button>
          </Box>
        </Stack>
      </Box>
    </Slide>
  );
}

InteractionsList.propTypes = {
  t: PropTypes.func.isRequired,
  interaction: PropTypes.object.isRequired,
  highlighted: PropTypes.arrayOf(PropTypes.string).isRequired,
  actions: PropTypes.shape({
    remove: PropTypes.func.isRequired,
    save: PropTypes.func.isRequired,
    closeAsking: PropTypes.func.isRequired,
  }).isRequired,
  onNew: PropTypes.func.isRequired,
  onEdit: PropTypes.func.isRequired,
};
