// The pieces block skeletons are drawn from: title bars, text lines, gaps
// and pictures, all waving while `animation` is "wave".
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Skeleton from '@mui/material/Skeleton';

/** @typedef {{animation?: 'pulse' | 'wave' | false, width?: string}} BarProps */

/** @param {BarProps} props */
export const TitleBar = ({ animation, width = '7rem' }) => (
  <Skeleton variant="rectangular" animation={animation} sx={{ height: '1rem', width, bgcolor: 'grey.800', mb: 0.5 }} />
);
TitleBar.propTypes = { animation: PropTypes.any, width: PropTypes.string };

/** @param {BarProps} props */
export const Line = ({ animation, width }) => (
  <Skeleton variant="rectangular" animation={animation} sx={{ height: '0.55rem', width: width ?? '100%', my: 0.5 }} />
);
Line.propTypes = { animation: PropTypes.any, width: PropTypes.string };

export const Gap = () => <Box sx={{ height: '0.55rem' }} />;

export function Picture({ animation, Icon, height = 130 }) {
  return (
    <Box sx={{ position: 'relative', width: '100%', height }}>
      <Skeleton variant="rectangular" animation={animation} sx={{ width: '100%', height }} />
      <Icon
        sx={{ position: 'absolute', top: '50%', left: '50%', transform: 'translate(-50%, -50%)', color: 'grey.500' }}
      />
    </Box>
  );
}
Picture.propTypes = { animation: PropTypes.any, Icon: PropTypes.elementType.isRequired, height: PropTypes.number };

export function Lines({ animation, count }) {
  return Array.from({ length: count }, (_, i) => <Line key={i} animation={animation} />);
}
Lines.propTypes = { animation: PropTypes.any, count: PropTypes.number.isRequired };

export const skeletonPropTypes = { animation: PropTypes.any, role: PropTypes.string };
