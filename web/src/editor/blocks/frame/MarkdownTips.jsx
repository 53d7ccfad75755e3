import PropTypes from 'prop-types';
import Accordion from '@mui/material/Accordion';
import AccordionDetails from '@mui/material/AccordionDetails';
import AccordionSummary from '@mui/material/AccordionSummary';
import Link from '@mui/material/Link';
import Typography from '@mui/material/Typography';
import ExpandMoreIcon from '@mui/icons-material/ExpandMore';
import LightbulbOutlinedIcon from '@mui/icons-material/LightbulbOutlined';
import { openLink as platformOpenLink } from '../../layout/openLink.js';

export const MARKDOWN_GUIDE_URL = 'https://commonmark.org/help/';

const headerSx = { minHeight: 32, '&.Mui-expanded': { minHeight: 32 }, '& .MuiAccordionSummary-content': { my: 0 } };

// The collapsible Markdown reminder under the block forms.
export function MarkdownTips({ t, openLink = platformOpenLink }) {
  const address = t('tip.markdown-url', MARKDOWN_GUIDE_URL);
  return (
    <Accordion disableGutters defaultExpanded={false} data-testid="markdown-tips">
      <AccordionSummary expandIcon={<ExpandMoreIcon fontSize="small" />} sx={headerSx}>
        <LightbulbOutlinedIcon fontSize="small" sx={{ mr: 1 }} />
        <Typography variant="body2">
          {t('tip.blocks-support', 'Blocks support')}{' '}
          <Link href={address} onClick={openLink(address)}>
            {t('tip.markdown', 'Markdown')}
          </Link>
        </Typography>
      </AccordionSummary>
      <AccordionDetails>
        <Typography variant="caption" component="div">
          {'### '}
          {t('tip.heading', 'Heading')}
          {' = '}
          <Typography component="span" role="heading" aria-level={3} variant="subtitle2" sx={{ display: 'inline' }}>
            {t('tip.heading', 'Heading')}
          </Typography>
        </Typography>
        <Typography variant="caption" component="div">
          {'**'}
          {t('tip.bold', 'Bold')}
          {'** = '}
          <b>{t('tip.bold', 'Bold')}</b>
          <br />
          {'_'}
          {t('tip.italic', 'Italic')}
          {'_ = '}
          <i>{t('tip.italic', 'Italic')}</i>
          <br />
          {'!['}
          {t('tip.image.description', 'description')}
          {'](image_url) = '}
          {t('tip.image.insert', 'Insert image')}
          <br />
        </Typography>
      </AccordionDetails>
    </Accordion>
  );
}

MarkdownTips.propTypes = {
  t: PropTypes.func.isRequired,
  openLink: PropTypes.func,
};
