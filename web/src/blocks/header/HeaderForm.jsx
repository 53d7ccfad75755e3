import Box from '@mui/material/Box';
import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { SelectFile } from '../../editor/blocks/fields/SelectFile.jsx';
import { SwitchField } from '../../editor/blocks/fields/ToggleFields.jsx';
import { TextInput } from '../../editor/blocks/fields/TextInput.jsx';
import { chooseImage } from '../../editor/blocks/browseFile.js';
import { useMediaButton } from '../../editor/blocks/forms/useMediaButton.js';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { defaults } from './model.js';
import { log } from '../../shared/log.js';

// The page header: optional logo picture, title and the keep-visible switch.
export function HeaderForm() {
  const { t, formValues, blockType, edit, browseFile, fileExists } = useOpenForm();
  const selectImage = t('common.select-image', 'Select Image');
  const defaultValues = { type: blockType.header, ...defaults, ...formValues, src: '' };
  const button = useMediaButton({
    storedCaption: defaultValues.caption,
    placeholder: selectImage,
    storedPath: edit ? defaultValues.filepath : '',
    fileExists,
  });

  return (
    <FormFrame title={t('block.header.title', 'Page header')} defaultValues={defaultValues} showTips={false}>
      {({ control, register, setValue }) => {
        const apply = (name, path) => {
          setValue('caption', name, { shouldDirty: true });
          setValue('filepath', path, { shouldDirty: true });
        };
        const choose = () =>
          button.choose(
            () => chooseImage(browseFile, t),
            apply,
            (error) => log.error('[HeaderForm] Image selection failed:', error),
          );
        return (
          <>
            <input type="hidden" {...register('caption')} />
            <input type="hidden" {...register('filepath')} />
            <SelectFile
              caption={button.caption}
              onClick={choose}
              onClear={() => button.clear(apply)}
              allowClear
              notFound={button.notFound}
              t={t}
            />
            <Box sx={{ pt: '16px' }}>
              <TextInput control={control} name="title" label={t('block.header.field.title', 'Title')} />
            </Box>
            <SwitchField control={control} name="sticky" label={t('common.keep-visible', 'Keep visible')} />
          </>
        );
      }}
    </FormFrame>
  );
}
