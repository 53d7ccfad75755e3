import { Controller } from 'react-hook-form';
import Grid from '@mui/material/Grid2';
import Slider from '@mui/material/Slider';
import TextField from '@mui/material/TextField';
import Typography from '@mui/material/Typography';
import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { blockFormPropTypes, frameProps } from '../../editor/blocks/forms/formProps.js';
import { defaults } from './model.js';

export const SPACER_LIMITS = Object.freeze({ min: 8, max: 480, step: 8 });

// Vertical space between blocks, in pixels.
export function SpacerForm(props) {
  const { t, formValues, blockType } = props;
  const defaultValues = { type: blockType.spacer, ...defaults, ...formValues };
  return (
    <FormFrame
      {...frameProps(props)}
      title={t('block.spacer.title', 'Spacer')}
      defaultValues={defaultValues}
      ignoreDirty
      showTips={false}
    >
      {({ control }) => (
        <Controller
          name="height"
          control={control}
          render={({ field }) => (
            <div>
              <Typography variant="caption">{t('block.spacer.field.height', 'Height')}</Typography>
              <Grid container spacing={2} alignItems="center">
                <Grid size={10}>
                  <Slider
                    {...SPACER_LIMITS}
                    name={field.name}
                    value={Number(field.value) || 0}
                    valueLabelDisplay="auto"
                    valueLabelFormat={(value) => `${value} px`}
                    onChange={(_event, value) => field.onChange(value)}
                  />
                </Grid>
                <Grid size={2}>
                  {/* What is typed is stored as typed: the page accepts any height. */}
                  <TextField
                    type="number"
                    size="small"
                    value={field.value ?? ''}
                    onChange={(event) => field.onChange(event.target.value)}
                    slotProps={{ htmlInput: { ...SPACER_LIMITS, 'data-testid': 'spacer-height' } }}
                  />
                </Grid>
              </Grid>
            </div>
          )}
        />
      )}
    </FormFrame>
  );
}

SpacerForm.propTypes = blockFormPropTypes;
