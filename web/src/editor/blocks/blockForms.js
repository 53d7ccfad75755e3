import { BannerForm, CentredForm, FooterForm } from './forms/ContentForms.jsx';
import { ImageForm } from './forms/ImageForm.jsx';
import { VideoForm } from './forms/VideoForm.jsx';
import { HeaderForm } from './forms/HeaderForm.jsx';
import { SpacerForm } from './forms/SpacerForm.jsx';
import { TextColumnsForm } from './forms/TextColumnsForm.jsx';

// The form of each block type, by the type's name in the configuration's
// `blocks`. Forms of further types register themselves here.
const forms = new Map([
  ['banner', BannerForm],
  ['bgImage', ImageForm],
  ['bgVideo', VideoForm],
  ['centred', CentredForm],
  ['footer', FooterForm],
  ['header', HeaderForm],
  ['spacer', SpacerForm],
  ['textColumns', TextColumnsForm],
]);

export function registerBlockForm(typeName, Form) {
  forms.set(typeName, Form);
}

// The form component for `type`, or null for a type without one.
export function formFor(type, blockTypes) {
  for (const [name, Form] of forms) {
    if (blockTypes?.[name] === type) return Form;
  }
  return null;
}
