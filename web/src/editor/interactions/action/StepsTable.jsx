import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import IconButton from '@mui/material/IconButton';
import Paper from '@mui/material/Paper';
import Table from '@mui/material/Table';
import TableBody from '@mui/material/TableBody';
import TableCell from '@mui/material/TableCell';
import TableContainer from '@mui/material/TableContainer';
import TableHead from '@mui/material/TableHead';
import TableRow from '@mui/material/TableRow';
import Tooltip from '@mui/material/Tooltip';
import { alpha } from '@mui/material/styles';
import ArrowDownwardIcon from '@mui/icons-material/ArrowDownward';
import ArrowUpwardIcon from '@mui/icons-material/ArrowUpward';
import DeleteIcon from '@mui/icons-material/Delete';
import EditIcon from '@mui/icons-material/Edit';
import { commandLabel, paramsText } from './stepParams.js';

function StepButton({ title, disabled = false, onClick, children }) {
  const button = (
    <IconButton size="small" aria-label={title} disabled={disabled} onClick={onClick}>
      {children}
    </IconButton>
  );
  return disabled ? button : <Tooltip title={title}>{button}</Tooltip>;
}

StepButton.propTypes = {
  title: PropTypes.string.isRequired,
  disabled: PropTypes.bool,
  onClick: PropTypes.func.isRequired,
  children: PropTypes.node,
};

const paramsSx = (theme) => ({
  fontFamily: 'monospace',
  fontSize: 12,
  px: 0.5,
  borderRadius: 0.5,
  backgroundColor: alpha(theme.palette.text.primary, 0.08),
  wordBreak: 'break-all',
});

// The active action's steps, two rows each: the command with its buttons,
// then its parameters.
export function StepsTable({ t, steps, stepCommands, onEdit, onMoveUp, onMoveDown, onDelete }) {
  const last = steps.length - 1;
  return (
    <TableContainer component={Paper} variant="outlined" sx={{ maxHeight: 300 }} data-testid="steps-table">
      <Table size="small" stickyHeader>
        <TableHead>
          <TableRow>
            <TableCell colSpan={2}>{t('interactions.action.steps.title', 'Steps')}</TableCell>
          </TableRow>
        </TableHead>
        <TableBody>
          {steps.map((step, index) => [
            <TableRow key={`${index}-command`} data-step={index}>
              <TableCell sx={{ borderBottom: 'none', pb: 0 }}>{commandLabel(stepCommands, step?.command)}</TableCell>
              <TableCell align="right" sx={{ borderBottom: 'none', pb: 0, whiteSpace: 'nowrap' }}>
                <StepButton title={t('common.edit', 'Edit')} onClick={() => onEdit(index)}>
                  <EditIcon fontSize="small" />
                </StepButton>
                <StepButton
                  title={t('interactions.step.move_up', 'Move Up')}
                  disabled={index === 0}
                  onClick={() => onMoveUp(index)}
                >
                  <ArrowUpwardIcon fontSize="small" />
                </StepButton>
                <StepButton
                  title={t('interactions.step.move_down', 'Move Down')}
                  disabled={index === last}
                  onClick={() => onMoveDown(index)}
                >
                  <ArrowDownwardIcon fontSize="small" />
                </StepButton>
                <StepButton title={t('common.delete', 'Delete')} onClick={() => onDelete(index)}>
                  <DeleteIcon fontSize="small" />
                </StepButton>
              </TableCell>
            </TableRow>,
            <TableRow key={`${index}-params`} data-step-params={index}>
              <TableCell colSpan={2}>
                <Box component="span">{t('interactions.step.parameters', 'Parameters')}: </Box>
                <Box component="span" sx={paramsSx} data-testid="step-params">
                  {paramsText(step?.params)}
                </Box>
              </TableCell>
            </TableRow>,
          ])}
        </TableBody>
      </Table>
    </TableContainer>
  );
}

StepsTable.propTypes = {
  t: PropTypes.func.isRequired,
  steps: PropTypes.array.isRequired,
  stepCommands: PropTypes.array.isRequired,
  onEdit: PropTypes.func.isRequired,
  onMoveUp: PropTypes.func.isRequired,
  onMoveDown: PropTypes.func.isRequired,
  onDelete: PropTypes.func.isRequired,
};
