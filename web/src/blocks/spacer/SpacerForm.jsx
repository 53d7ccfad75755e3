import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import { Controller } from 'react-hook-form';
import Grid from '@mui/material/Grid2';
import Slider from '@mui/material/Slider';
import TextField from '@mui/material/TextField';
import Typography from '@mui/material/Typography';
import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { defaults } from './model.js';
import { SPACER_LIMITS, spacerHeight } from './spacerHeight.js';

export { SPACER_LIMITS };

// The number box: shows what is being typed, stores the typed number within
// the limits, and shows the stored number again once left.
function HeightBox({ value, onChange }) {
  const [text, setText] = useState(String(value));
  useEffect(() => setText((shown) => (spacerHeight(shown, NaN) === value ? shown : String(value))), [value]);
  return (
    <TextField
      type="number"
      size="small"
      value={text}
      onChange={(event) => {
        setText(event.target.value);
        const height = spacerHeight(event.target.value, NaN);
        if (!Number.isNaN(height)) onChange(height);
      }}
      onBlur={() => setText(String(value))}
      slotProps={{ htmlInput: { ...SPACER_LIMITS, 'data-testid': 'spacer-height' } }}
    />
  );
}

HeightBox.propTypes = { value: PropTypes.number.isRequired, onChange: PropTypes.func.isRequired };

// Vertical space between blocks, in pixels.
export function SpacerForm() {
  const { t, formValues, blockType } = useOpenForm();
  const defaultValues = { type: blockType.spacer, ...defaults, ...formValues };
  defaultValues.height = spacerHeight(defaultValues.height, defaults.height);
  return (
    <FormFrame title={t('block.spacer.title', 'Spacer')} defaultValues={defaultValues} ignoreDirty showTips={false}>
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
                    value={spacerHeight(field.value)}
                    valueLabelDisplay="auto"
                    valueLabelFormat={(value) => `${value} px`}
                    onChange={(_event, value) => field.onChange(value)}
                  />
                </Grid>
                <Grid size={2}>
                  <HeightBox value={spacerHeight(field.value)} onChange={field.onChange} />
                </Grid>
              </Grid>
            </div>
          )}
        />
      )}
    </FormFrame>
  );
}
