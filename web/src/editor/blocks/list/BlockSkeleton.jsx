import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Grid from '@mui/material/Grid2';
import Skeleton from '@mui/material/Skeleton';
import InsertPhotoOutlinedIcon from '@mui/icons-material/InsertPhotoOutlined';
import PlayCircleOutlineIcon from '@mui/icons-material/PlayCircleOutline';
import PlaceIcon from '@mui/icons-material/Place';
import { WebmapSkeleton } from './WebmapSkeleton.jsx';

// A wave that stops after `duration` milliseconds.
function useWave(duration) {
  const [waving, setWaving] = useState(true);
  useEffect(() => {
    const timer = setTimeout(() => setWaving(false), duration);
    return () => clearTimeout(timer);
  }, [duration]);
  return waving ? 'wave' : false;
}

const TitleBar = ({ animation, width = '7rem' }) => (
  <Skeleton variant="rectangular" animation={animation} sx={{ height: '1rem', width, bgcolor: 'grey.800', mb: 0.5 }} />
);
TitleBar.propTypes = { animation: PropTypes.any, width: PropTypes.string };

const Line = ({ animation, width }) => (
  <Skeleton variant="rectangular" animation={animation} sx={{ height: '0.55rem', width: width ?? '100%', my: 0.5 }} />
);
Line.propTypes = { animation: PropTypes.any, width: PropTypes.string };

const Gap = () => <Box sx={{ height: '0.55rem' }} />;

function Picture({ animation, Icon, height = 130 }) {
  return (
    <Box sx={{ position: 'relative', width: '100%', height }}>
      <Skeleton variant="rectangular" animation={animation} sx={{ width: '100%', height }} />
      <Icon sx={{ position: 'absolute', top: '50%', left: '50%', transform: 'translate(-50%, -50%)', color: 'grey.500' }} />
    </Box>
  );
}
Picture.propTypes = { animation: PropTypes.any, Icon: PropTypes.elementType.isRequired, height: PropTypes.number };

function Lines({ animation, count }) {
  return Array.from({ length: count }, (_, i) => <Line key={i} animation={animation} />);
}

function SideText({ animation, pictureFirst }) {
  const text = (
    <Grid size={4} key="text">
      <Lines animation={animation} count={6} />
    </Grid>
  );
  const picture = (
    <Grid size={8} key="picture">
      <Picture animation={animation} Icon={PlaceIcon} height={120} />
    </Grid>
  );
  return (
    <Grid container spacing={1}>
      {pictureFirst ? [picture, text] : [text, picture]}
    </Grid>
  );
}
SideText.propTypes = { animation: PropTypes.any, pictureFirst: PropTypes.bool };

// The shapes drawn while a block of each type is being added, by the type's
// name in the configuration's `blocks`. Types without one show nothing.
const SKELETONS = {
  bgImage: ({ animation }) => <Picture animation={animation} Icon={InsertPhotoOutlinedIcon} />,
  bgVideo: ({ animation }) => <Picture animation={animation} Icon={PlayCircleOutlineIcon} />,
  centred: ({ animation }) => (
    <Box>
      <TitleBar animation={animation} />
      <Lines animation={animation} count={3} />
      <Line animation={animation} width="14rem" />
      <Gap />
      <Lines animation={animation} count={2} />
      <Line animation={animation} width="9rem" />
    </Box>
  ),
  footer: ({ animation }) => (
    <Box sx={{ width: '74%', mx: 'auto' }}>
      <Gap />
      <TitleBar animation={animation} />
      <Line animation={animation} />
      <Line animation={animation} width="14rem" />
      <Gap />
      <Line animation={animation} width="9rem" />
    </Box>
  ),
  sidetext: ({ animation }) => <SideText animation={animation} />,
  sidetextRight: ({ animation }) => <SideText animation={animation} pictureFirst />,
  textColumns: ({ animation }) => (
    <Grid container spacing={2}>
      <Grid size={6}>
        <Lines animation={animation} count={5} />
      </Grid>
      <Grid size={6}>
        <Lines animation={animation} count={5} />
      </Grid>
    </Grid>
  ),
  webmap: ({ animation }) => <WebmapSkeleton animation={animation} />,
};

export function hasSkeleton(type, blockTypes) {
  return Object.keys(SKELETONS).some((name) => blockTypes[name] === type);
}

// The skeleton of `type`, waving for `duration` milliseconds.
export function BlockSkeleton({ type, blockTypes, duration = 6000 }) {
  const animation = useWave(duration);
  const name = Object.keys(SKELETONS).find((key) => blockTypes[key] === type);
  if (!name) return null;
  const Shape = SKELETONS[name];
  return (
    <Box sx={{ width: '100%' }} data-skeleton={type}>
      <Shape animation={animation} />
    </Box>
  );
}

BlockSkeleton.propTypes = {
  type: PropTypes.string.isRequired,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
  duration: PropTypes.number,
};
