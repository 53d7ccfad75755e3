import PropTypes from 'prop-types';
import { CheckboxField, SwitchField } from '../fields/ToggleFields.jsx';
import { SelectField } from '../fields/SelectField.jsx';
import { TextInput } from '../fields/TextInput.jsx';
import { overlayTypeOptions, positionApplies, positionOptions } from './overlayOptions.js';

// The overlay ("screen") fields shared by the image and video forms. The
// image form also chooses the overlay type; its corner is then required.
export function OverlayFields({ control, watch, t, withType = false }) {
  const screenOn = Boolean(watch('screen'));
  const screenType = watch('screen_type');
  const positionRules = withType
    ? {
        validate: (value, values) =>
          !values.screen ||
          Boolean(value) ||
          t('common.position.required', 'Position is required when overlay is enabled'),
      }
    : undefined;
  return (
    <>
      <SwitchField control={control} name="screen" label={t('common.overlay', 'Overlay')} />
      <CheckboxField
        control={control}
        name="scroll_to_show"
        label={t('block.bgImage.scroll-to-show', 'Scroll to show')}
        disabled={!screenOn}
      />
      <SelectField
        control={control}
        name="position"
        label={withType ? t('common.position', 'Position') : t('common.overlay.position', 'Overlay position')}
        options={positionOptions(t)}
        rules={positionRules}
        disabled={!screenOn || (withType && !positionApplies(screenType))}
      />
      {withType && (
        <SelectField
          control={control}
          name="screen_type"
          label={t('common.overlay-type', 'Overlay type')}
          options={overlayTypeOptions(t)}
          disabled={!screenOn}
        />
      )}
      <TextInput
        control={control}
        name="screen_text"
        label={t('common.overlay-text', 'Overlay text')}
        multiline
        minRows={2}
        maxRows={10}
        disabled={!screenOn}
      />
    </>
  );
}

OverlayFields.propTypes = {
  control: PropTypes.object.isRequired,
  watch: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
  withType: PropTypes.bool,
};
