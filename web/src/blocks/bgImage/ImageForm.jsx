import Grid from '@mui/material/Grid2';
import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { SelectFile } from '../../editor/blocks/fields/SelectFile.jsx';
import { SelectField } from '../../editor/blocks/fields/SelectField.jsx';
import { SliderWithNumber } from '../../editor/blocks/fields/SliderWithNumber.jsx';
import { TextInput } from '../../editor/blocks/fields/TextInput.jsx';
import { chooseImage } from '../../editor/blocks/browseFile.js';
import { imageFormValues } from './convert.js';
import { OverlayFields } from '../../editor/blocks/forms/OverlayFields.jsx';
import { imageTypeOptions } from '../../editor/blocks/forms/overlayOptions.js';
import { useMediaButton } from '../../editor/blocks/forms/useMediaButton.js';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { log } from '../../shared/log.js';

export const OFFSET_RANGE = Object.freeze({ min: -75, max: 75, step: 1 });
const dirtyAndChecked = { shouldDirty: true, shouldValidate: true };

// A full-width image with an optional overlay.
export function ImageForm() {
  const { t, formValues, blockType, edit, browseFile, fileExists } = useOpenForm();
  const placeholder = t('common.select-image', 'Select image');
  const defaultValues = { ...imageFormValues(formValues), type: blockType.bgImage };
  const button = useMediaButton({
    storedCaption: defaultValues.caption,
    placeholder,
    storedPath: edit ? defaultValues.filepath : '',
    fileExists,
  });
  const heightRules = {
    required: t('common.height.required', 'Height is required'),
    min: { value: 25, message: t('common.height.rule', 'Min: 25px') },
  };

  return (
    <FormFrame
      title={t('block.bgImage.title', 'Image')}
      defaultValues={defaultValues}
      onInit={(setValue) => setValue('offset', defaultValues.offset || 0)}
    >
      {({ control, errors, register, setValue, watch }) => {
        const apply = (name, path) => {
          setValue('caption', name, dirtyAndChecked);
          setValue('filepath', path, dirtyAndChecked);
        };
        const choose = () =>
          button.choose(
            () => chooseImage(browseFile, t),
            apply,
            (error) => log.error('[ImageForm] Image selection failed:', error),
          );
        return (
          <>
            <input type="hidden" {...register('caption', { required: true })} />
            <input
              type="hidden"
              {...register('filepath', {
                required: t('block.background-image.error.filepath.required', 'Please select an image file'),
              })}
            />
            <SelectFile
              caption={button.caption}
              onClick={choose}
              onClear={() => button.clear(apply)}
              notFound={button.notFound}
              error={Boolean(errors.filepath)}
              helperText={errors.filepath?.message ?? ''}
              t={t}
            />
            <Grid container spacing={2} alignItems="center">
              <Grid size={3}>
                <TextInput
                  control={control}
                  name="height"
                  type="number"
                  size="small"
                  rules={heightRules}
                  label={t('common.height', 'Height (px)')}
                  sx={{ width: 95 }}
                />
              </Grid>
              <Grid size={9}>
                <SliderWithNumber
                  label={t('common.vertical-offset', 'V Offset')}
                  {...OFFSET_RANGE}
                  value={watch('offset') ?? 0}
                  disabled={watch('imageType') === 'fixed'}
                  onChange={(value, options) => setValue('offset', value, options)}
                />
              </Grid>
            </Grid>
            <SelectField
              control={control}
              name="imageType"
              label={t('common.image-type', 'Image type')}
              options={imageTypeOptions(t)}
              onChange={(event) => {
                if (event.target.value !== 'parallax') setValue('offset', 0, { shouldDirty: true });
              }}
            />
            <OverlayFields control={control} watch={watch} t={t} withType />
          </>
        );
      }}
    </FormFrame>
  );
}
