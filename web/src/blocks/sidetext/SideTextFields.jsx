import { useEffect } from 'react';
import PropTypes from 'prop-types';
import { SelectField } from '../../editor/blocks/fields/SelectField.jsx';
import { TextInput } from '../../editor/blocks/fields/TextInput.jsx';
import { MapSubsection } from '../../editor/maps/MapSubsection.jsx';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';
import { SideTextImage } from './SideTextImage.jsx';

const hasText = (value) => /\S/.test(String(value ?? ''));

// The side-text form's fields: text position, narrative, feature type and
// the feature's own fields. The first members come from the form frame; the
// open form's type identifiers, edit mode and file services from useOpenForm.
export function SideTextFields({
  control,
  register,
  setValue,
  getValues,
  trigger,
  errors,
  featureTypes,
  feature,
  onFeatureChange,
  sub,
  mapId,
  storedContent,
  startMap,
  onFieldChange,
  onServerOrMapChange,
}) {
  const { t, blockType, edit, browseFile, fileExists, mediaManager, interactionsMode } = useOpenForm();

  // The hidden map element id follows the one the document model gave.
  useEffect(() => {
    if ((getValues('webmapId') ?? '') !== mapId) setValue('webmapId', mapId);
  }, [mapId, getValues, setValue]);

  const positionOptions = [
    { label: t('block.common.field.left', 'Left'), value: blockType.sidetext },
    { label: t('block.common.field.right', 'Right'), value: blockType.sidetextRight },
  ];
  const featureOptions = [
    { label: t('common.text', 'Text'), value: featureTypes.text },
    { label: t('common.image', 'Image'), value: featureTypes.image },
    { label: t('block.side-text.feature.map', 'Map'), value: featureTypes.map },
  ];
  const narrativeRules = {
    validate: (value) =>
      getValues('feature_type') !== featureTypes.text ||
      hasText(value) ||
      t('block.side-text.narrative.required', 'Please provide narrative text'),
  };

  return (
    <>
      <input type="hidden" {...register('webmapId')} />
      <SelectField
        control={control}
        name="type"
        label={t('block.side-text.field.text-position', 'Text position')}
        options={positionOptions}
        compact
        shrink
      />
      <TextInput
        control={control}
        name="narrative"
        label={t('common.text', 'Text')}
        multiline
        minRows={3}
        maxRows={9}
        rules={narrativeRules}
      />
      <SelectField
        control={control}
        name="feature_type"
        label={t('block.side-text.field.feature-type', 'Feature type')}
        options={featureOptions}
        compact
        shrink
        onChange={(event) => {
          onFeatureChange(event.target.value);
          // The narrative is required with a text feature only.
          if (event.target.value !== featureTypes.text) trigger('narrative');
        }}
      />
      {feature === featureTypes.text && (
        <TextInput
          control={control}
          name="feature"
          label={t('block.side-text.field.feature', 'Content')}
          multiline
          minRows={3}
          maxRows={12}
          rules={{
            validate: (value) =>
              hasText(value) || t('block.side-text.feature.required', 'Please provide feature content'),
          }}
        />
      )}
      {feature === featureTypes.image && (
        <SideTextImage
          t={t}
          register={register}
          setValue={setValue}
          getValues={getValues}
          errors={errors}
          edit={edit}
          browseFile={browseFile}
          fileExists={fileExists}
          mediaManager={mediaManager}
        />
      )}
      {feature === featureTypes.map && (
        <MapSubsection
          t={t}
          control={control}
          setValue={setValue}
          getValues={getValues}
          trigger={trigger}
          sub={sub}
          edit={edit}
          storedServer={storedContent.server ?? ''}
          storedMap={storedContent.map ?? ''}
          startMap={startMap}
          mapId={mapId}
          fractionDigits={2}
          focusCoords
          warnMissing
          interactionsMode={interactionsMode}
          onFieldChange={onFieldChange}
          onServerOrMapChange={onServerOrMapChange}
        />
      )}
    </>
  );
}

SideTextFields.propTypes = {
  control: PropTypes.object.isRequired,
  register: PropTypes.func.isRequired,
  setValue: PropTypes.func.isRequired,
  getValues: PropTypes.func.isRequired,
  trigger: PropTypes.func.isRequired,
  errors: PropTypes.object,
  featureTypes: PropTypes.object.isRequired,
  feature: PropTypes.string,
  onFeatureChange: PropTypes.func.isRequired,
  sub: PropTypes.object.isRequired,
  mapId: PropTypes.string,
  storedContent: PropTypes.object,
  startMap: PropTypes.string,
  onFieldChange: PropTypes.func,
  onServerOrMapChange: PropTypes.func,
};
