import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import MuiSkeleton from '@mui/material/Skeleton';
import { keyframes } from '@mui/material/styles';
import PlaceIcon from '@mui/icons-material/Place';

// The pin pans to the centre after 1.8 s, then grows after 3 s.
const pinMoves = keyframes`
  0%, 36% { transform: translate(100px, -50px) scale(0.75); }
  56%, 60% { transform: translate(0, 0) scale(0.75); }
  80%, 100% { transform: translate(0, 0) scale(1.3); }
`;

const ring = keyframes`
  0% { opacity: 0.05; transform: scale(0.1); }
  50% { opacity: 0.8; transform: scale(1.3); }
  100% { opacity: 0; transform: scale(2.1); }
`;

const ringSx = (delay) => ({
  position: 'absolute',
  top: 'calc(50% - 30px - 15px)',
  left: 'calc(50% + 108px - 15px)',
  width: 30,
  height: 30,
  borderRadius: '50%',
  border: '2px solid rgba(255, 255, 255, 0.5)',
  opacity: 0,
  animation: `${ring} 1s ease-out ${delay}s 1 both`,
});

// A map whose pin pans in and rings.
export function Skeleton({ animation }) {
  return (
    <Box sx={{ position: 'relative', width: '100%', height: 130, overflow: 'hidden' }}>
      <MuiSkeleton variant="rectangular" animation={animation} sx={{ width: '100%', height: 130 }} />
      <Box
        sx={{
          position: 'absolute',
          top: 'calc(50% - 12px)',
          left: 'calc(50% - 12px)',
          animation: `${pinMoves} 5s linear 1 both`,
        }}
      >
        <PlaceIcon sx={{ color: 'grey.500' }} />
      </Box>
      <Box sx={ringSx(1.1)} />
      <Box sx={ringSx(1.4)} />
    </Box>
  );
}

Skeleton.propTypes = { animation: PropTypes.any };
