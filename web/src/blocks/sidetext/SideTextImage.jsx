import PropTypes from 'prop-types';
import { SelectFile } from '../../editor/blocks/fields/SelectFile.jsx';
import { chooseImage } from '../../editor/blocks/browseFile.js';
import { useMediaButton } from '../../editor/blocks/forms/useMediaButton.js';
import { log } from '../../shared/log.js';

const CHANGED = { shouldDirty: true, shouldValidate: true };

// The image feature: a file button (no clear button) with the hidden
// `filepath` and `src` fields; `src` is the address the chosen picture is
// shown by (the media manager's).
export function SideTextImage({
  t,
  register,
  setValue,
  getValues,
  errors,
  edit,
  browseFile,
  fileExists,
  mediaManager,
}) {
  const placeholder = t('common.select-image', 'Select Image');
  const storedPath = getValues('filepath');
  const button = useMediaButton({
    storedCaption: getValues('caption') || (storedPath ? storedPath : ''),
    placeholder,
    storedPath: edit || getValues('id') ? storedPath : '',
    fileExists,
  });
  const apply = (name, path) => {
    setValue('caption', name);
    setValue('filepath', path, CHANGED);
    Promise.resolve(mediaManager?.loadMedia(path)).then(
      (address) => {
        if (getValues('filepath') === path) setValue('src', address ?? '', { shouldDirty: true });
      },
      (error) => log.error('[SideTextForm] Image could not be loaded:', error),
    );
  };
  const choose = () =>
    button.choose(
      () => chooseImage(browseFile, t),
      apply,
      (error) => log.error('[SideTextForm] Image selection failed:', error),
    );
  return (
    <>
      <input
        type="hidden"
        {...register('filepath', { required: t('block.side-text.image.required', 'Please select an image') })}
      />
      <input type="hidden" {...register('src')} />
      <SelectFile
        caption={button.caption}
        onClick={choose}
        notFound={button.notFound}
        error={Boolean(errors?.filepath)}
        helperText={errors?.filepath?.message ?? ''}
        t={t}
      />
    </>
  );
}

SideTextImage.propTypes = {
  t: PropTypes.func.isRequired,
  register: PropTypes.func.isRequired,
  setValue: PropTypes.func.isRequired,
  getValues: PropTypes.func.isRequired,
  errors: PropTypes.object,
  edit: PropTypes.bool,
  browseFile: PropTypes.func,
  fileExists: PropTypes.func,
  mediaManager: PropTypes.object,
};
