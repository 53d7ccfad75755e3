import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { SelectFile } from '../../editor/blocks/fields/SelectFile.jsx';
import { SwitchField } from '../../editor/blocks/fields/ToggleFields.jsx';
import { videoExtension, videoFormValues } from './convert.js';
import { OverlayFields } from '../../editor/blocks/forms/OverlayFields.jsx';
import { useMediaButton } from '../../editor/blocks/forms/useMediaButton.js';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { log } from '../../shared/log.js';

export const VIDEO_EXTENSIONS = Object.freeze(['mp4', 'ogg', 'ogv', 'webm']);
const dirtyAndChecked = { shouldDirty: true, shouldValidate: true };

// A full-width video with an optional overlay.
export function VideoForm() {
  const { t, formValues, blockType, edit, browseFile, fileExists } = useOpenForm();
  const placeholder = t('common.select-video', 'Select video');
  const defaultValues = { ...videoFormValues(formValues), type: blockType.bgVideo };
  const button = useMediaButton({
    storedCaption: defaultValues.caption,
    placeholder,
    storedPath: edit ? defaultValues.filepath : '',
    fileExists,
  });

  return (
    <FormFrame title={t('block.bgVideo.title', 'Video')} defaultValues={defaultValues}>
      {({ control, register, setValue, watch }) => {
        const setFile = (name, path) => {
          setValue('caption', name, dirtyAndChecked);
          setValue('ext', path ? videoExtension(name) : '', dirtyAndChecked);
          setValue('filepath', path, dirtyAndChecked);
        };
        const browse = () =>
          browseFile(t('common.select-video', 'Select video'), [
            { name: t('dialog.filter.videos', 'Videos'), extensions: [...VIDEO_EXTENSIONS] },
          ]);
        const choose = () => button.choose(browse, setFile, (error) => log.error('Failed to load video:', error));
        // At least one of autostart and controls stays on.
        const keepOn = (other) => (_event, checked) => {
          if (!checked) setValue(other, true, { shouldDirty: true });
        };
        return (
          <>
            <input type="hidden" {...register('caption', { required: true })} />
            <input type="hidden" {...register('ext', { required: true })} />
            <input type="hidden" {...register('filepath', { required: true })} />
            <SelectFile
              caption={button.caption}
              onClick={choose}
              onClear={() => button.clear(setFile)}
              notFound={button.notFound}
              t={t}
            />
            <SwitchField
              control={control}
              name="autostart"
              label={t('block.bgVideo.field.autoplay', 'Auto start (when visible)')}
              onChange={keepOn('controls')}
            />
            <SwitchField control={control} name="loop" label={t('block.bgVideo.field.loop', 'Loop video')} />
            <SwitchField control={control} name="muted" label={t('block.bgVideo.field.mute', 'Mute video')} />
            <SwitchField
              control={control}
              name="controls"
              label={t('block.bgVideo.field.controls', 'Show controls')}
              onChange={keepOn('autostart')}
            />
            <OverlayFields control={control} watch={watch} t={t} />
          </>
        );
      }}
    </FormFrame>
  );
}
